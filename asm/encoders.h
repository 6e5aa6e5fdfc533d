#pragma once

// The statement handlers that dispatchStatement calls. Each reads the run's
// `mnemonic` and `operand` and leaves its digits in `statementDigits`, or
// reports an error.

namespace quarnel {

class AssemblyRun;

/// RSI, RTN, RTI, P= and kin, the field and shift groups, HEX, ASC, NUL.
void encodeShortMnemonic(AssemblyRun& run);
/// HEX (8), ASC (9) and NUL (10), by their index among the short mnemonics.
void encodeDataDirective(AssemblyRun& run, int kind);
/// REL2-REL5, the register tests, exchanges, negations and fixed instructions.
void encodeFourLetterMnemonic(AssemblyRun& run);
/// GOC, GONC, GOTO, GOLONG, GOSUB, GOSUBL, GOVLNG, GOSBVL.
void encodeJump(AssemblyRun& run);
/// GOYES or RTNYES after a test.
void encodeTestReturn(AssemblyRun& run);
/// LAREL, LCREL, LAABS, LCABS; everything else starting with "L" goes on to
/// encodeLoadConstant.
void encodeAddressLoad(AssemblyRun& run);
/// LA(n) and LC(n).
void encodeLoadConstant(AssemblyRun& run);
/// Register arithmetic and logic, tests, status and exchange instructions.
void encodeFiveLetterMnemonic(AssemblyRun& run);
/// A=A+n ... D=D-n with the constant written in the mnemonic.
void encodeConstantArithmetic(AssemblyRun& run);
void encodeSixLetterMnemonic(AssemblyRun& run);
/// D0=(2) ... D1=(5), by their index among the six-letter mnemonics.
void encodePointerLoad(AssemblyRun& run, int index);
void encodeSevenLetterMnemonic(AssemblyRun& run);
/// "[" followed by a source file name; "[[" leads on to includeObject.
void includeSource(AssemblyRun& run);
/// "[[" followed by an HP48 object file name; the operand is the first nibble.
void includeObject(AssemblyRun& run);

}  // namespace quarnel
