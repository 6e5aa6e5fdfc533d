* countdown.asm: counts C down from ten to zero, with a pause between the
* steps, then returns to the system.
* Start it from RPL like any code object (put it on the stack, EVAL).
* How it returns: it saves the system's registers (D0, D1, B, D) with SAVPTR
* first, so that every register is free to use (this one needs only A and C,
* but a program that grows soon wants more), and ends with GETPTRLOOP, which
* restores them and goes on with the next object of the RPL program. A code
* object started from RPL never ends with RTN.
* Assemble it from anywhere: quarnel-asm examples/countdown.asm COUNT.COD
=SAVPTR  #0679B         saves D0, D1, B and D for the system
=GETPTRLOOP #05143      restores them and returns to the RPL loop
:START   GOSBVL  SAVPTR
         C=0     A
         LC(2)   #A     C holds the steps left
:LOOP    GOSUB   PAUSE
         C=C-1   A
         ?C#0    A
         GOYES   LOOP
         GOVLNG  GETPTRLOOP
[lib/pause
