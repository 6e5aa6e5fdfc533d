=TEN     10
=ADDR    #12345
:START   A=0     A       clear A
         A=0     W
         C=D     XS
	ASR	M	tabs between the fields
         P=      15
         ?P=     3
         RTNYES
         RSI
         HEX     #0123
         ASC     "HP"
         NUL     3
         ?A=B    P
         GOYES   skip
         ABEX    W
         D=-D    S
         CPEX    15
         R0=A
         PC=C
         NOP5
:SKIP    REL3    START
         A=A+B   W
         A=A&B   X
         ?A>=B   A
         RTNYES
         A=A+5   A
         C=C-16  W
         RTNSC
         D0=(2)  #1F
         D1=(5)  ADDR
         DAT0=A  XS
         DAT1=C  5
         D0=D0+  16
         ABIT=1  15
         A=R3.F  W
         SETHEX
         ?CBIT=1 11
         GOYES   FWD
         AR0EX.F W
         GOTO    FWD
         GOSUB   START
         GOVLNG  ADDR
         LC(5)   #12345
         LA(2)   "AB"
:FWD     LCREL   START
         LAABS   START
         NUL     TEN
         RTN
