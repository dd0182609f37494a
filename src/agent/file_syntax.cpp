// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/file_syntax.h"

#include <charconv>
#include <cmath>

namespace velmor::agent {
namespace {

// Reads text made of statements into a tree of SyntaxNode and refuses it at the first error or
// exceeded limit. A statement is a word, its values and an optional block in braces, ended by a
// newline, a semicolon or the closing brace. Lexer cuts the text into tokens on demand, and Parser
// holds one token ahead in token_, which Block and Values look at before moving on. Block calls
// itself for nested blocks. Errors travel up as false, and Run turns them into nullopt and a
// message with the line.
enum class TokenKind { Word, Number, String, Colour, Open, Close, End, Eof };

// text holds a word, a string with its escapes resolved, or a colour's digits without the '#';
// number is set only for Number. line is where the token begins.
struct Token {
    TokenKind kind = TokenKind::Eof;
    std::string text;
    double number = 0;
    int line = 0;
};

// Plain ASCII ranges, independent of the locale. Bytes beyond ASCII are accepted only inside
// strings and comments.
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Digits, '-' and '.' may follow in a word but not begin one, since Next takes them there as the
// start of a number.
bool IsWordChar(char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// What may directly follow a word, number or colour. '/' lets a comment touch the token; a single
// '/' then fails as an unexpected character on the next call. A quote is not in the list, so 10"a"
// is refused.
bool IsDelimiter(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == '{' || c == '}' || c == '/';
}

// Moves forward only, and keeps a view of the text and a reference to the limits, so both have to
// outlive it.
class Lexer {
public:
    Lexer(std::string_view text, const SyntaxLimits& limits) : text_(text), limits_(limits) {}

    // False with error_ set on a malformed token.
    bool Next(Token& token) {
        SkipBlanks();
        token = Token{};
        // Taken after the blanks and before a newline is counted, so a newline's End token carries
        // the number of the line it ends.
        token.line = line_;
        if (pos_ >= text_.size()) {
            token.kind = TokenKind::Eof;
            return true;
        }
        const char c = text_[pos_];
        if (c == '\n' || c == ';') {
            ++pos_;
            if (c == '\n') ++line_;
            token.kind = TokenKind::End;
            return true;
        }
        if (c == '{' || c == '}') {
            ++pos_;
            token.kind = c == '{' ? TokenKind::Open : TokenKind::Close;
            return true;
        }
        if (c == '"') return String(token);
        if (c == '#') return Colour(token);
        // A sign or dot alone also goes to Number, which refuses it.
        if (IsDigit(c) || c == '-' || c == '+' || c == '.') return Number(token);
        if (IsWordStart(c)) return Word(token);
        return Fail("unexpected character");
    }

    const std::string& error() const { return error_; }
    int line() const { return line_; }

private:
    // Stops in front of a newline, even after a comment, because the newline is a token that ends
    // the statement.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const char* what) {
        error_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }

    bool String(Token& token) {
        ++pos_;
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) return Fail("unterminated string");
            char c = text_[pos_++];
            if (c == '"') break;
            // A string cannot run over a line end, so line_ needs no counting in here.
            if (c == '\n' || c == '\0') return Fail("unterminated string");
            if (c == '\\') {
                if (pos_ >= text_.size()) return Fail("unterminated string");
                c = text_[pos_++];
                if (c == 'n') c = '\n';
                else if (c != '"' && c != '\\') return Fail("unknown escape");
            }
            // Counts bytes after escapes are resolved, so \n counts as one. A string of exactly
            // the limit is accepted.
            if (out.size() >= limits_.maxStringBytes) return Fail("string too long");
            out.push_back(c);
        }
        token.kind = TokenKind::String;
        token.text = std::move(out);
        return true;
    }

    bool Colour(Token& token) {
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsHex(text_[pos_]) && pos_ - start < 9) ++pos_;
        // The scan stops at nine digits, one more than the longest valid colour, so an overlong
        // run is refused without reading all of it.
        const std::size_t length = pos_ - start;
        if ((length != 6 && length != 8) || (pos_ < text_.size() && !IsDelimiter(text_[pos_])))
            return Fail("bad colour");
        token.kind = TokenKind::Colour;
        token.text = std::string(text_.substr(start, length));
        return true;
    }

    bool Number(Token& token) {
        // Finds the end by hand, to allow only a sign, digits and one dot. 1e5 stops at the 'e',
        // which is no delimiter, and is refused.
        std::size_t end = pos_;
        if (text_[end] == '-' || text_[end] == '+') ++end;
        const std::size_t digitsStart = end;
        while (end < text_.size() && IsDigit(text_[end]) && end - digitsStart < 16) ++end;
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            while (end < text_.size() && IsDigit(text_[end]) && end - digitsStart < 24) ++end;
        }
        // Also catches numbers that are too long: the scan stops after 16 digits before the dot,
        // and a 17th is not a delimiter.
        if (end == digitsStart || (end < text_.size() && !IsDelimiter(text_[end]))) return Fail("bad number");
        std::size_t from = pos_;
        // from_chars accepts a minus but not a plus.
        if (text_[from] == '+') ++from;
        double value = 0;
        const auto [ptr, ec] = std::from_chars(text_.data() + from, text_.data() + end, value);
        // Requires that the whole token was used. A lone '.' passes the check above and is refused
        // here.
        if (ec != std::errc() || ptr != text_.data() + end || !std::isfinite(value) ||
            std::fabs(value) > limits_.maxMagnitude)
            return Fail("number out of range");
        pos_ = end;
        token.kind = TokenKind::Number;
        token.number = value;
        return true;
    }

    bool Word(Token& token) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsWordChar(text_[pos_])) {
            // Checked before taking another character, so a word of exactly the limit passes.
            if (pos_ - start >= limits_.maxWordBytes) return Fail("word too long");
            ++pos_;
        }
        if (pos_ < text_.size() && !IsDelimiter(text_[pos_])) return Fail("bad word");
        token.kind = TokenKind::Word;
        token.text = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    std::string_view text_;
    const SyntaxLimits& limits_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

class Parser {
public:
    Parser(std::string_view text, const SyntaxLimits& limits) : lexer_(text, limits), limits_(limits) {}

    std::optional<std::vector<SyntaxNode>> Run(std::string* error) {
        std::vector<SyntaxNode> nodes;
        // The first Advance fills token_, which Block expects to hold the first token on entry.
        if (!Advance() || !Block(nodes, 0, false)) {
            // An empty error_ means the failure came from the lexer, which has its own message.
            if (error) *error = error_.empty() ? lexer_.error() : error_;
            return std::nullopt;
        }
        return nodes;
    }

private:
    bool Advance() { return lexer_.Next(token_); }

    bool Fail(const std::string& what) {
        // Uses the token's line, because the lexer has already moved to the next line once it has
        // returned a newline.
        error_ = "line " + std::to_string(token_.line) + ": " + what;
        return false;
    }

    // Statements up to the closing brace (inner) or the end of the text.
    bool Block(std::vector<SyntaxNode>& out, int depth, bool inner) {
        // Starts with token_ on the first token of the block. An inner block returns with token_
        // just past its '}'.
        while (true) {
            // Blank lines and extra semicolons make no statement.
            if (token_.kind == TokenKind::End) {
                if (!Advance()) return false;
                continue;
            }
            if (token_.kind == TokenKind::Eof) {
                if (inner) return Fail("missing '}'");
                return true;
            }
            if (token_.kind == TokenKind::Close) {
                if (!inner) return Fail("unexpected '}'");
                return Advance();
            }
            if (token_.kind != TokenKind::Word) return Fail("expected a word");
            // Counts over the whole text, nested blocks included.
            if (++nodeCount_ > limits_.maxNodes) return Fail("too many statements");
            SyntaxNode node;
            // Name and line have to be taken before Advance overwrites token_.
            node.name = std::move(token_.text);
            node.line = token_.line;
            if (!Advance()) return false;
            if (!Values(node)) return false;
            // The brace has to be on the statement's own line: a newline before it ends the
            // statement, and '{' then fails as not being a word.
            if (token_.kind == TokenKind::Open) {
                // Bounds the recursion: with maxDepth 3, two blocks can nest and a third is
                // refused.
                if (depth + 1 >= limits_.maxDepth) return Fail("blocks nested too deeply");
                node.hasBlock = true;
                if (!Advance() || !Block(node.children, depth + 1, true)) return false;
                // Another '}' may follow directly, so a { b { } } fits on one line.
                if (token_.kind != TokenKind::End && token_.kind != TokenKind::Eof && token_.kind != TokenKind::Close)
                    return Fail("text after '}'");
            } else if (token_.kind != TokenKind::End && token_.kind != TokenKind::Eof &&
                       token_.kind != TokenKind::Close) {
                return Fail("expected end of line");
            }
            out.push_back(std::move(node));
        }
    }

    // Takes every value up to the first other token and leaves that one for Block. Words here are
    // values too, so a new statement needs a newline or semicolon before it.
    bool Values(SyntaxNode& node) {
        while (true) {
            SyntaxValue value;
            switch (token_.kind) {
            case TokenKind::Number:
                value.kind = SyntaxValue::Kind::Number;
                value.number = token_.number;
                break;
            case TokenKind::String:
                value.kind = SyntaxValue::Kind::String;
                break;
            case TokenKind::Colour:
                value.kind = SyntaxValue::Kind::Colour;
                break;
            case TokenKind::Word:
                value.kind = SyntaxValue::Kind::Word;
                break;
            default:
                return true;
            }
            // One limit is for this statement, the other for the whole text.
            if (node.values.size() >= limits_.maxValuesPerNode || ++valueCount_ > limits_.maxValues)
                return Fail("too many values");
            // The text is moved out, as the Advance below replaces the token anyway.
            if (value.kind != SyntaxValue::Kind::Number) value.text = std::move(token_.text);
            node.values.push_back(std::move(value));
            if (!Advance()) return false;
        }
    }

    Lexer lexer_;
    const SyntaxLimits& limits_;
    Token token_;
    std::size_t nodeCount_ = 0;
    std::size_t valueCount_ = 0;
    std::string error_;
};

}  // namespace

std::optional<std::vector<SyntaxNode>> ParseSyntax(std::string_view text, const SyntaxLimits& limits,
                                                   std::string* error) {
    // Checked before any token is read, so this message has no line number.
    if (text.size() > limits.maxBytes) {
        if (error) *error = "file too large";
        return std::nullopt;
    }
    return Parser(text, limits).Run(error);
}

}  // namespace velmor::agent
