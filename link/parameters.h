#pragma once

#include <string>
#include <string_view>

#include "link/block_check.h"
#include "link/packet.h"
#include "link/prefixing.h"

namespace quarnel::link {

/// The fields of a Send-Init packet (and of its acknowledgement): what one
/// side asks of the other. Fields a side leaves out take the protocol's
/// defaults when decoded.
struct InitParameters {
  int maxLength = maxPacketLength;  ///< MAXL: the longest packet it can take
  int timeout = 5;                  ///< TIME: seconds before it wants to be timed out
  int padCount = 0;                 ///< NPAD
  char padChar = 0;                 ///< PADC
  char endOfLine = 13;              ///< EOL: the character that ends its packets
  char controlPrefix = '#';         ///< QCTL: the prefix it sends controls with
  /// QBIN: 'Y' (will prefix if asked), 'N' (will not), or the prefix it asks for.
  char eighthBitPrefix = 'Y';
  int checkType = 3;        ///< CHKT: 1, 2 or 3
  char repeatPrefix = ' ';  ///< REPT: ' ' for none
  int capabilities = 0;     ///< CAPAS: long packets, windows, attributes (none asked)
};

/// The parameters the calculator's Kermit can meet: packets of 94, block
/// check 3 offered, 8th-bit prefixing only when asked, no repeat counts, no
/// capabilities.
InitParameters calculatorParameters(int timeoutSeconds);

/// The data field of a Send-Init or of its acknowledgement.
std::string encodeInit(const InitParameters& parameters);
/// Reads the fields that are there; the others (and fields out of range)
/// take the protocol's defaults.
InitParameters decodeInit(std::string_view data);

/// What both sides settled on.
struct Agreement {
  CheckType check = CheckType::Sum6;
  /// The longest packet (length field) this side may send.
  int sendLength = 80;
  /// Seconds to wait for the other side's answer.
  int timeout = 5;
  Framing framing;     ///< how this side frames what it sends
  Prefixes sending;    ///< the prefixes of what this side sends
  Prefixes receiving;  ///< the prefixes of what the other side sends
};

/// The agreement of ours with theirs: block check 3 only when both offer
/// it (else 1), the shorter packet length, 8th-bit prefixing only when one
/// side asks for a prefix and the other agrees.
Agreement negotiate(const InitParameters& ours, const InitParameters& theirs);

/// The parameters a receiver answers a Send-Init with: its own, with the
/// block check brought down to the sender's when the sender offers less.
InitParameters answerTo(const InitParameters& ours, const InitParameters& theirs);

}  // namespace quarnel::link
