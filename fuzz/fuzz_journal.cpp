// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The journal's reader: any bytes give whole turns or none, never a crash,
// and the turns it read, written again, read back the same.
#include "fuzz/fuzz_support.h"
#include "knowledge/journal_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalContents contents = ReadJournal(bytes);
    if (!contents.header) {
        fuzz::Require(contents.turns.empty());
        return 0;
    }
    fuzz::Require(contents.wholeBytes <= size);
    std::string again;
    AppendHeaderRecord(again, *contents.header);
    std::uint64_t sequence = 1;
    for (const auto& turn : contents.turns) {
        for (const KnowledgeChange& change : turn) AppendChangeRecord(again, sequence, change);
        AppendTurnEndRecord(again, sequence);
    }
    const JournalContents reread = ReadJournal(again);
    fuzz::Require(reread.header == contents.header);
    fuzz::Require(reread.turns == contents.turns);
    fuzz::Require(!reread.damaged && !reread.tornTail && reread.repeated == 0);
    fuzz::Require(reread.nextSequence == sequence && reread.wholeBytes == again.size());
    // The whole turns' bytes of the input read as those turns alone.
    const JournalContents prefix = ReadJournal(bytes.substr(0, contents.wholeBytes));
    fuzz::Require(prefix.turns == contents.turns && !prefix.damaged && !prefix.tornTail);
    return 0;
}
