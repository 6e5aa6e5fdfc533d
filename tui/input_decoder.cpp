#include "tui/input_decoder.h"

#include <utility>

#include "tui/text.h"

namespace tui {

namespace {

constexpr char32_t escapeChar = 27;
// Longer parameter strings are cut: no key or paste marker needs them.
constexpr std::size_t maxParameters = 16;

// ECMA-48: parameter bytes 0x30 to 0x3F, intermediate bytes 0x20 to 0x2F,
// final bytes 0x40 to 0x7E.
bool isParameterOrIntermediate(char32_t c) { return c >= 0x20 && c <= 0x3F; }
bool isFinal(char32_t c) { return c >= 0x40 && c <= 0x7E; }

DecodedInput make(DecodedInput::Kind kind, char32_t c = 0) {
  DecodedInput input;
  input.kind = kind;
  input.c = c;
  return input;
}

}  // namespace

void InputDecoder::feed(char32_t c, std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::ground:
      if (c == escapeChar) {
        state_ = State::escape;
      } else {
        out.push_back(make(DecodedInput::Kind::character, c));
      }
      return;
    case State::escape:
    case State::escapeAgain:
      if (c == escapeChar) {
        // Esc twice: the first is the key; the second may yet start a
        // sequence, else it is the key again (never an Alt prefix). A
        // third one starts afresh.
        out.push_back(make(DecodedInput::Kind::escape));
        state_ = state_ == State::escape ? State::escapeAgain : State::escape;
      } else if (c == U'[') {
        parameters_.clear();
        state_ = State::csi;
      } else if (c == U'O') {
        state_ = State::ss3;
      } else if (state_ == State::escapeAgain) {
        out.push_back(make(DecodedInput::Kind::escape));
        state_ = State::ground;
        feed(c, out);
      } else {
        out.push_back(make(DecodedInput::Kind::altCharacter, c));
        state_ = State::ground;
      }
      return;
    case State::csi:
    case State::pasteCsi:
      if (isParameterOrIntermediate(c)) {
        if (parameters_.size() < maxParameters) parameters_.push_back(static_cast<char>(c));
        return;
      }
      if (isFinal(c)) {
        finishSequence(c, out);
        return;
      }
      // Not a sequence after all (a control character, a letter of another
      // script): what came so far is dropped, the character counts.
      state_ = state_ == State::csi ? State::ground : State::paste;
      feed(c, out);
      return;
    case State::ss3:
      state_ = State::ground;
      if (!isFinal(c)) feed(c, out);
      return;
    case State::paste:
      if (c == escapeChar) {
        state_ = State::pasteEscape;
      } else {
        pasted_ += encodeUtf8(c);
      }
      return;
    case State::pasteEscape:
      if (c == U'[') {
        parameters_.clear();
        state_ = State::pasteCsi;
        return;
      }
      // An Esc inside the pasted text is left out; what follows is text.
      state_ = State::paste;
      feed(c, out);
      return;
  }
}

void InputDecoder::finishSequence(char32_t final, std::vector<DecodedInput>& out) {
  const bool tilde = final == U'~';
  if (state_ == State::csi) {
    state_ = State::ground;
    if (tilde && parameters_ == "200") {
      pasted_.clear();
      state_ = State::paste;
    }
    return;
  }
  // Inside a paste only its end counts; other sequences are left out.
  state_ = State::paste;
  if (tilde && parameters_ == "201") {
    DecodedInput paste = make(DecodedInput::Kind::paste);
    paste.text = std::move(pasted_);
    pasted_.clear();
    out.push_back(std::move(paste));
    state_ = State::ground;
  }
}

InputDecoder::KeyUse InputDecoder::feedKey(std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::ground:
      return KeyUse::plain;
    case State::escape:
      state_ = State::ground;
      return KeyUse::withAlt;
    case State::escapeAgain:
      out.push_back(make(DecodedInput::Kind::escape));
      state_ = State::ground;
      return KeyUse::plain;
    case State::csi:
    case State::ss3:
      state_ = State::ground;
      return KeyUse::plain;
    default:
      return KeyUse::dropped;
  }
}

void InputDecoder::pause(std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::ground:
      return;
    case State::escape:
    case State::escapeAgain:
      out.push_back(make(DecodedInput::Kind::escape));
      break;
    case State::csi:
      if (parameters_.empty()) out.push_back(make(DecodedInput::Kind::altCharacter, U'['));
      break;
    case State::ss3:
      out.push_back(make(DecodedInput::Kind::altCharacter, U'O'));
      break;
    case State::paste:
    case State::pasteEscape:
    case State::pasteCsi: {
      DecodedInput paste = make(DecodedInput::Kind::paste);
      paste.text = std::move(pasted_);
      pasted_.clear();
      out.push_back(std::move(paste));
      break;
    }
  }
  state_ = State::ground;
}

}  // namespace tui
