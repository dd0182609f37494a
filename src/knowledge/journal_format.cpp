// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/journal_format.h"

#include <zlib.h>

#include <charconv>

namespace velmor {

// Turns knowledge changes into checked journal lines and reads a journal's bytes back into whole
// turns. Change, log and turn-end records go through AppendRecord, which builds the body between
// Open (room for the check, then the number) and Seal (the check and LF); the header does the same
// with a number of its own. ReadJournal goes the other way: it cuts lines at LF, has Body test the
// check, then hands the fields to ParseHeader or ParseChange. The caller owns the buffer and the
// sequence counter; nothing is kept between calls. AppendRecord and ParseChange mirror one layout
// and must change together.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    return static_cast<std::uint32_t>(
        ::crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

namespace {

constexpr std::string_view kMagic = "velmor-journal 2";
constexpr char kHex[] = "0123456789abcdef";

// Writes the lowest digits hex digits of value, highest first and with leading zeros; higher bits
// are dropped. For value 10 and digits 2 the shifts are 4 and 0, giving "0a".
void AppendHex(std::string& out, std::uint64_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

void AppendNumber(std::string& out, std::uint64_t value) {
    // Room for any 64-bit value (at most 20 digits), so to_chars cannot fail and ec needs no test.
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

// A text goes into a record whole: "%", CR, LF and NUL as "%" and two hex
// digits, every other byte as it is. The bytes between those go in as runs.
void AppendEscaped(std::string& out, std::string_view text) {
    // Where the bytes not yet copied begin. With "a%b" the loop copies "a", writes "%25" and sets
    // run to 2, and the last append adds "b". Spaces stay as they are, so an escaped text has to
    // be the last field of its record.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' && c != '\r' && c != '\n' && c != '\0') continue;
        out.append(text.data() + run, i - run);
        out += '%';
        AppendHex(out, static_cast<unsigned char>(c), 2);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Text> Unescape(std::string_view text) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must still be there: "%0" at the end is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// A record starts with room for its check, filled in by Seal, then its
// number: from is where its body begins.
std::size_t Open(std::string& out, std::uint64_t& sequence) {
    out.append("00000000 ");
    const std::size_t from = out.size();
    // The number belongs to the body, so the check covers it too.
    AppendNumber(out, sequence++);
    out += ' ';
    return from;
}

// Finishes a record whose body starts at from: the check in front, LF after.
void Seal(std::string& out, std::size_t from) {
    std::uint32_t crc = Crc32(std::string_view(out).substr(from));
    // The top four bits give each digit and the shift brings up the next. from - 9 is the first of
    // the nine bytes Open put down; the ninth, the space, is left alone, so the two must keep the
    // same width.
    for (std::size_t i = 0; i < 8; ++i, crc <<= 4) out[from - 9 + i] = kHex[crc >> 28];
    out += '\n';
}

// Splits off the next space-separated field of body.
std::string_view Field(std::string_view& body) {
    // With no space left, all of body is the field and body becomes empty; the parsers test
    // body.empty() to refuse fields left over.
    const std::size_t space = body.find(' ');
    const std::string_view field = body.substr(0, space);
    body = space == std::string_view::npos ? std::string_view() : body.substr(space + 1);
    return field;
}

std::optional<std::uint64_t> Number(std::string_view field, int base = 10) {
    if (field.empty() || field.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    // Overflow sets ec, and an end short of the field's end means a stray character, as in "12x":
    // the value of a mere prefix is not taken.
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<JournalHeader> ParseHeader(std::string_view body) {
    if (body.substr(0, 4) != "0 V ") return std::nullopt;
    body.remove_prefix(4);
    // kMagic holds a space itself, so it is compared as a prefix and not split by Field. The space
    // demanded after it rejects "velmor-journal 21".
    if (body.substr(0, kMagic.size()) != kMagic || body.size() == kMagic.size() || body[kMagic.size()] != ' ') {
        return std::nullopt;
    }
    body.remove_prefix(kMagic.size() + 1);
    const auto dictSize = Number(Field(body));
    const auto dictCrc = Number(Field(body), 16);
    const auto genSize = Number(Field(body));
    const auto genCrc = Number(Field(body), 16);
    // Number reads up to 64 bits, so the checks are held to 32 before the casts below could cut
    // them.
    if (!dictSize || !dictCrc || !genSize || !genCrc || !body.empty() || *dictCrc > 0xFFFFFFFFu ||
        *genCrc > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return JournalHeader{*dictSize, static_cast<std::uint32_t>(*dictCrc), *genSize,
                         static_cast<std::uint32_t>(*genCrc)};
}

enum class Parsed { Change, TurnEnd, Bad };

// body comes without its number. On Bad, change may be partly filled and must be dropped.
Parsed ParseChange(std::string_view body, KnowledgeChange& change) {
    using Kind = KnowledgeChange::Kind;
    if (body == "E") return Parsed::TurnEnd;
    if (body == "C") {
        change = KnowledgeChange{Kind::Continued, 0, 0, {}};
        return Parsed::Change;
    }
    if (body.size() < 2 || body[1] != ' ') return Parsed::Bad;
    const char tag = body[0];
    body.remove_prefix(2);
    change = KnowledgeChange{};
    auto index = [&]() {
        const auto value = Number(Field(body));
        if (value) change.index = *value;
        return value.has_value();
    };
    // Takes all that is left of body, spaces included, so it has to come after index.
    auto text = [&]() {
        auto value = Unescape(body);
        if (value) change.text = std::move(*value);
        return value.has_value();
    };
    bool ok = false;
    switch (tag) {
    case 'I':
    case 'A':
    case 'R':
        // The kinds' values are the record letters themselves: AppendChangeRecord writes the kind
        // as the tag and this cast reads it back.
        change.kind = static_cast<Kind>(tag);
        ok = index() && text();
        break;
    case 'D':
        change.kind = static_cast<Kind>(tag);
        ok = index() && body.empty();
        break;
    case 'L': {
        change.kind = Kind::ChainLink;
        ok = index();
        const auto number = Number(Field(body));
        ok = ok && number && body.empty();
        if (number) change.number = *number;
        break;
    }
    case 'K':
    case 'T':
        change.kind = static_cast<Kind>(tag);
        ok = text();
        break;
    case 'U':
        change.kind = Kind::Learn;
        ok = index() && change.index <= 1 && body.empty();
        break;
    case 'F': {
        change.kind = Kind::FileSaved;
        ok = index() && change.index <= 1;
        const auto size = Number(Field(body));
        const std::string_view crc = Field(body);
        // The check stays text, in the shape CrcText gives: "F 1 1234 0a1b2c3d" has index 1,
        // number 1234 and text "0a1b2c3d".
        ok = ok && size && crc.size() == 8 && Number(crc, 16) && body.empty();
        if (ok) {
            change.number = *size;
            change.text = Text(crc);
        }
        break;
    }
    default:
        break;
    }
    return ok ? Parsed::Change : Parsed::Bad;
}

// The body of a whole line whose check holds; none otherwise.
std::optional<std::string_view> Body(std::string_view line) {
    // Eight digits, a space and at least one byte of body; the size is tested first so that
    // line[8] exists.
    if (line.size() < 10 || line[8] != ' ') return std::nullopt;
    const auto crc = Number(line.substr(0, 8), 16);
    const std::string_view body = line.substr(9);
    if (!crc || Crc32(body) != *crc) return std::nullopt;
    return body;
}

}  // namespace

JournalHeader HeaderOf(std::string_view dictionaryBytes, std::string_view generatorBytes) {
    return {dictionaryBytes.size(), Crc32(dictionaryBytes), generatorBytes.size(), Crc32(generatorBytes)};
}

Text CrcText(std::uint32_t crc) {
    std::string text;
    AppendHex(text, crc, 8);
    return text;
}

void AppendHeaderRecord(std::string& out, const JournalHeader& header) {
    // The header takes its 0 from here and leaves the caller's sequence alone. ReadJournal expects
    // 1 next, so the caller's count has to start there.
    std::uint64_t first = 0;
    const std::size_t from = Open(out, first);
    out += "V ";
    out += kMagic;
    out += ' ';
    AppendNumber(out, header.dictionarySize);
    out += ' ';
    AppendHex(out, header.dictionaryCrc, 8);
    out += ' ';
    AppendNumber(out, header.generatorSize);
    out += ' ';
    AppendHex(out, header.generatorCrc, 8);
    Seal(out, from);
}

void AppendLogRecord(std::string& out, std::uint64_t& sequence, std::string_view line) {
    AppendRecord(out, sequence, JournalEntry{static_cast<char>(KnowledgeChange::Kind::LogLine), 0, 0, line});
}

void AppendChangeRecord(std::string& out, std::uint64_t& sequence, const KnowledgeChange& change) {
    AppendRecord(out, sequence, JournalEntry{static_cast<char>(change.kind), change.index, change.number, change.text});
}

void AppendRecord(std::string& out, std::uint64_t& sequence, const JournalEntry& entry) {
    using Kind = KnowledgeChange::Kind;
    const std::size_t from = Open(out, sequence);
    out += entry.tag;
    // These end right after their letter: ParseChange compares the whole body and would refuse "E"
    // with a space after it.
    if (entry.IsTurnEnd() || entry.kind() == Kind::Continued) return Seal(out, from);
    out += ' ';
    switch (entry.kind()) {
    case Kind::InsertLine:
    case Kind::AppendToLine:
    case Kind::ReplaceLine:
        AppendNumber(out, entry.index);
        out += ' ';
        AppendEscaped(out, entry.text);
        break;
    case Kind::RemoveLine:
    case Kind::Learn:
        AppendNumber(out, entry.index);
        break;
    // With sequence 7, index 5 and number 12 the body is "7 L 5 12".
    case Kind::ChainLink:
        AppendNumber(out, entry.index);
        out += ' ';
        AppendNumber(out, entry.number);
        break;
    case Kind::ChainKey:
    case Kind::LogLine:
        AppendEscaped(out, entry.text);
        break;
    case Kind::FileSaved:
        AppendNumber(out, entry.index);
        out += ' ';
        AppendNumber(out, entry.number);
        out += ' ';
        // Goes in unescaped, so it must be eight hex digits as from CrcText: ParseChange refuses
        // other text, and an LF here would split the record.
        out += entry.text;
        break;
    case Kind::Continued:
        break;
    }
    Seal(out, from);
}

void AppendRecords(std::string& out, std::uint64_t& sequence, const JournalArena& entries) {
    entries.ForEach([&](const JournalEntry& entry) { AppendRecord(out, sequence, entry); });
}

// A default entry is the turn end. It has to come after the turn's other records, since
// ReadJournal drops those that no "E" follows.
void AppendTurnEndRecord(std::string& out, std::uint64_t& sequence) { AppendRecord(out, sequence, JournalEntry{}); }

JournalContents ReadJournal(std::string_view bytes) {
    JournalContents contents;
    std::vector<KnowledgeChange> turn;
    bool first = true;
    std::uint64_t expected = 0;  // the number of the next record
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t lf = bytes.find('\n', at);
        if (lf == std::string_view::npos) {
            // A last line without its LF: a write cut short.
            contents.tornTail = true;
            break;
        }
        const std::string_view line = bytes.substr(at, lf - at);
        at = lf + 1;
        std::optional<std::string_view> body = Body(line);
        if (first) {
            if (!body) {
                // No header: not a journal of ours (or one torn in its first line).
                if (at < bytes.size()) contents.damaged = true;
                else contents.tornTail = true;
                return contents;
            }
            contents.header = ParseHeader(*body);
            // The check held but the text is no header of this format: neither flag is set, and
            // the empty header alone tells the caller.
            if (!contents.header) return contents;
            first = false;
            expected = 1;
            // Moves only here and at a turn end, so it never points into an unfinished turn.
            contents.wholeBytes = at;
            continue;
        }
        std::optional<std::uint64_t> number;
        if (body) {
            std::string_view rest = *body;
            number = Number(Field(rest));
            body = rest;
        }
        if (number && *number < expected) {
            // A block written twice (the record is checked whole, so it is
            // one already read): read once.
            ++contents.repeated;
            continue;
        }
        KnowledgeChange change;
        // A number above expected means a record is missing, which is as bad as a failed check. A
        // number is only there when a body is, so *body can be read.
        const Parsed parsed = !number || *number != expected ? Parsed::Bad : ParseChange(*body, change);
        if (parsed == Parsed::Bad) {
            // Only the very last line may be torn; a bad line with whole
            // lines after it means the file was damaged: the turns before it
            // stand, nothing after it is read.
            if (at < bytes.size()) contents.damaged = true;
            else contents.tornTail = true;
            break;
        }
        ++expected;
        if (parsed == Parsed::TurnEnd) {
            contents.turns.push_back(std::move(turn));
            // A moved-from vector has no promised contents; this makes it surely empty for the
            // next turn.
            turn.clear();
            contents.wholeBytes = at;
            // After an "E" numbered 2, expected is 3: a record written at wholeBytes takes 3,
            // whatever unfinished records were read beyond it.
            contents.nextSequence = expected;
        } else {
            turn.push_back(std::move(change));
        }
    }
    // Reached after damage as well, so damaged and tornTail can both be set.
    if (!turn.empty()) contents.tornTail = true;
    return contents;
}

}  // namespace velmor
