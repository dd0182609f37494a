// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/knowledge_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "knowledge/journal_format.h"
#include "support/temp_folder.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::TempFolder;

struct LoadFolder {
    LoadFolder() {
        TempFolder::Write(folder.File("generate.ai"), "ala ma=2;\r\nkota=\r\n");
        TempFolder::Write(folder.File("dict.ai"), "#ala\r\n?ala\r\nma kota\r\n");
    }
    TempFolder folder;
};

// Each step gives the same on a worker as on the caller's thread.
TEST(KnowledgeLoad, WorkersGiveWhatTheCallersThreadGives) {
    for (const std::uintmax_t worth : {std::uintmax_t{0}, UINTMAX_MAX}) {
        SCOPED_TRACE(worth);
        LoadFolder files;
        KnowledgeLoad load(NamedFile(files.folder.path(), "generate.ai"), NamedFile(files.folder.path(), "dict.ai"),
                           worth);
        // The chain's bytes go to its table alone: the read step gives their stamp.
        const FileStamp chainStamp = load.ReadChain();
        EXPECT_EQ(chainStamp.size, 18u);
        EXPECT_EQ(chainStamp.crc, Crc32("ala ma=2;\r\nkota=\r\n"));
        const GeneratorTable chain = load.TakeChain();
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ(chain.Key(0), "ala ma");
        const FileBytes dictionaryBytes = load.ReadDictionary();
        EXPECT_EQ(dictionaryBytes.view(), "#ala\r\n?ala\r\nma kota\r\n");
        const DictionaryFile dictionary = load.TakeDictionary();
        EXPECT_EQ(dictionary.dictionary.Lines(), (std::vector<Text>{"#ala", "?ala", "ma kota"}));
    }
}

// A file that cannot be read raises at its read step, wherever the worker
// was when it found out; the other file still loads.
TEST(KnowledgeLoad, AFileThatCannotBeReadRaisesAtItsReadStep) {
    for (const std::uintmax_t worth : {std::uintmax_t{0}, UINTMAX_MAX}) {
        SCOPED_TRACE(worth);
        LoadFolder files;
        std::filesystem::remove(files.folder.File("dict.ai"));
        KnowledgeLoad load(NamedFile(files.folder.path(), "generate.ai"), NamedFile(files.folder.path(), "dict.ai"),
                           worth);
        load.ReadChain();
        EXPECT_EQ(load.TakeChain().size(), 2u);
        try {
            load.ReadDictionary();
            FAIL() << "no error";
        } catch (const Failure& e) {
            EXPECT_STREQ(e.what(), "Cannot open file dict.ai");
        }
    }
}

// A start that ends early (a file missing, an error on the way) leaves
// steps untaken: the load still ends its workers, whichever step they are at.
TEST(KnowledgeLoad, ALoadLeftUnfinishedEndsItsWorkers) {
    for (int taken = 0; taken < 4; ++taken) {
        SCOPED_TRACE(taken);
        LoadFolder files;
        KnowledgeLoad load(NamedFile(files.folder.path(), "generate.ai"), NamedFile(files.folder.path(), "dict.ai"), 0);
        if (taken > 0) load.ReadChain();
        if (taken > 1) load.TakeChain();
        if (taken > 2) load.ReadDictionary();
    }
}

}  // namespace
}  // namespace velmor
