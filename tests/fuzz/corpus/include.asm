:MAIN    A=0     A
[INC
        GOTO    INCL
        RTN
