[OUT.COD
*éé accents �
        A=A+B   W
