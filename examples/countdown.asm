* countdown.asm: counts C down from ten to zero, with a pause between
* the steps, then returns to the system.
* Assemble it from anywhere: quarnel-asm examples/countdown.asm COUNT.COD
=SAVPTR  #0679B         the system's entry that saves the registers
=GETPTR  #067D2         and the one that restores them
:START   GOSBVL  SAVPTR
         C=0     A
         LC(2)   #A     C holds the steps left
:LOOP    GOSUB   PAUSE
         C=C-1   A
         ?C#0    A
         GOYES   LOOP
         GOSBVL  GETPTR
         RTN
[lib/pause
