* lib/pause.asm: a busy pause; keeps C, uses A.
:PAUSE   LA(5)   #FFFF
:WAIT    A=A-1   A
         ?A#0    A
         GOYES   WAIT
         RTN
