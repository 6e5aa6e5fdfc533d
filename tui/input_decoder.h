#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tui {

/// What the input decoder made of the characters it was given.
struct DecodedInput {
  enum class Kind {
    character,     ///< a typed character
    altCharacter,  ///< Alt with a character (Esc, then the character)
    escape,        ///< the Esc key alone
    paste,         ///< a bracketed paste, its text in `text`
  };
  Kind kind = Kind::character;
  char32_t c = 0;
  std::string text;  ///< UTF-8, line ends as the terminal sent them
};

/// Decodes the characters of a terminal's input that its key table did
/// not turn into keys: Esc alone, Alt as an Esc prefix, escape sequences
/// nobody knows, and bracketed pastes. Two Esc in a row are two Esc
/// presses (the second one may still start a sequence), not Alt-Esc.
///
/// A control sequence (ESC [ parameters final, ESC O final) that arrives
/// here was not matched as a key: it is dropped whole, never typed into
/// the text as "[25~". ESC [ 200 ~ starts a paste; everything up to
/// ESC [ 201 ~ is its text, handed out as one piece. When the input pauses
/// in the middle, pause() settles it: an Esc alone is the Esc key, ESC [
/// and ESC O alone are Alt-[ and Alt-O, a sequence cut short is dropped
/// and a paste whose end never came is handed out as it is.
class InputDecoder {
 public:
  /// What becomes of a key that the key table decoded.
  enum class KeyUse {
    plain,    ///< the key itself
    withAlt,  ///< Alt with the key: the Esc just before it was its prefix
    dropped,  ///< inside a paste or a sequence: not a key press
  };

  /// Feeds one character; what it completes is appended to out.
  void feed(char32_t c, std::vector<DecodedInput>& out);
  /// A key decoded by the key table comes between the characters; an Esc
  /// that it settles (the second of two) is appended to out first.
  KeyUse feedKey(std::vector<DecodedInput>& out);
  /// The input paused: settles what was waiting for more (see above).
  void pause(std::vector<DecodedInput>& out);

  /// Characters are awaited to complete something: the caller waits a
  /// little (pasting(): longer) before it calls pause().
  bool busy() const { return state_ != State::ground; }
  bool pasting() const { return state_ >= State::paste; }

 private:
  enum class State { ground, escape, escapeAgain, csi, ss3, paste, pasteEscape, pasteCsi };

  /// The end of a control sequence: a paste starts or ends, or it is dropped.
  void finishSequence(char32_t final, std::vector<DecodedInput>& out);

  State state_ = State::ground;
  std::string parameters_;  ///< parameter and intermediate bytes of the sequence
  std::string pasted_;
};

}  // namespace tui
