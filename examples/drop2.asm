* drop2.asm: drops the objects of levels 1 and 2 of the stack, as DROP2
* does. It checks nothing: with fewer than two objects on the stack it must
* not be run.
* Dropping a level is stepping D1, the stack pointer, past its address (5
* nibbles); register D counts the free 5-nibble places of the stack, so it
* grows by one for each level dropped. D=D+2 A is the constant form of
* HP's D=D+CON A,2.
* How it returns: nothing to restore; it jumps to the next object of the
* RPL program, whose address D0 points to.
         D1=D1+  10     two levels of 5 nibbles
         D=D+2   A      two more free places
         A=DAT0  A      return to the RPL loop
         D0=D0+  5
         PC=(A)
