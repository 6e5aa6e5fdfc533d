* swap.asm: exchanges the objects on levels 1 and 2 of the stack, as SWAP
* does. Put two objects on the stack, then this code object, and EVAL it.
* It checks nothing: with fewer than two objects on the stack it must not be
* run.
* The stack is a list of 5-nibble addresses that D1 points to, level 1
* first; swapping two levels is swapping two addresses.
* How it returns: it changes only A, C and D1 (which points to level 1 again
* at the end), so there is nothing to restore: it reads the address of the
* next object of the RPL program at D0, steps D0 past it and jumps there.
         A=DAT1  A      A: the address of the object on level 1
         D1=D1+  5
         C=DAT1  A      C: the one on level 2
         DAT1=A  A      level 2 gets the first
         D1=D1-  5
         DAT1=C  A      level 1 the second
         A=DAT0  A      return to the RPL loop
         D0=D0+  5
         PC=(A)
