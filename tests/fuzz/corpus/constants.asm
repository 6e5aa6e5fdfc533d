=TEN 10
        ?A=0 A
        GOYES MAIN
:MAIN   LC(5) #12345
        NUL TEN
        HEX #0123
        ASC "HP"
