// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// "Co wiem" over a copy merged onto a new shipped version, told apart from
// that version: it lists what the user taught exactly as it did over the
// copy before, told apart from the version it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "conversation/knowledge_care.h"
#include "knowledge/knowledge_merge.h"
#include "knowledge/line_file.h"
#include "support/fake_ports.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using testing::TempFolder;
using Lines = std::vector<Text>;

const Lines kVersionA = SplitLines(TempFolder::Read(VELMOR_FIXTURES "/basic/dict.ai"));

// Taught over A: entries learned below the marker and above the general
// one, replies appended to two shipped entries.
const Lines kTaught = {
    "//Dodatkowo wyuczone",
    "czy masz psa?=nie, ale mam \xBF\xF3\xB3wia;",
    "czesc=hej, co slychac;witaj w moim okienku, jak tam dzien mija;",
    "$kot=lubisz koty;",
    "lubie=dlaczego lubisz#?;",
    "jak sie masz=dobrze, a Ty?;swietnie;",
    "co robisz?=siedze i gadam z Toba przez caly dzien;",
    "//Przeklenstwa",
    "glupi=sam jestes glupi;",
    "//Pytania komputera",
    "ile masz lat?=mam tyle lat ile gwiazd na niebie;",
    "co lubisz robic?=lubie czarowac;gram w szachy;swietnie;",
    "ko=zwierze, ktore mruczy;",
    "//Na koniec og\xF3lne",
    "tak=no tak;",
};

// B: a new section on top, both entries with taught replies changed, one
// entry removed, one added.
const Lines kVersionB = {
    "//-- Pomoc w kryzysie",
    "Xchce zniknac={pomoc}jestem tu. zadzwon pod 116 123;",
    "//Dodatkowo wyuczone",
    "czesc=hej, co slychac;",
    "$kot=lubisz koty;",
    "jak sie masz=dobrze, a Ty?;nie narzekam;",
    "co robisz?=siedze i gadam z Toba przez caly dzien;",
    "//Przeklenstwa",
    "glupi=sam jestes glupi;",
    "//Pytania komputera",
    "ile masz lat?=mam tyle lat ile gwiazd na niebie;",
    "co lubisz robic?=czaruje i czytam;",
    "skad jestes?=z daleka;",
    "//Na koniec og\xF3lne",
    "tak=no tak;",
};

using Listed = std::vector<std::tuple<bool, Text, Lines>>;

// What "Co wiem" lists over dictionary, told apart from shipped.
Listed Shown(const Lines& dictionary, const Lines& shipped) {
    TempFolder folder;
    TempFolder::Write(folder.File("dict.ai"), JoinLines(dictionary));
    TempFolder::Write(folder.File("generate.ai"), TempFolder::Lines({"ala ma=2;", "kota="}));
    TempFolder::Write(folder.File("imiona.ai"), TempFolder::Lines({"ala"}));
    testing::FakeControls controls;
    testing::RecordingWaits waits;
    testing::FakeAgent agent;
    AgentStage stage{agent, waits};
    testing::QueuedRandom random;
    Session session(SessionPorts{random, controls, stage, false, folder.path()});
    session.Start();
    KnowledgeCare care(session, &shipped);
    EXPECT_TRUE(care.ComparedWithShipped());
    Listed listed;
    for (const LearnedEntry& entry : care.Entries()) listed.emplace_back(entry.wholeEntry, entry.key, entry.replies);
    return listed;
}

TEST(UpgradeCare, WhatWasTaughtIsListedAfterTheMergeExactlyAsBefore) {
    const Listed before = Shown(kTaught, kVersionA);
    ASSERT_EQ(before.size(), 4u);
    const DictionaryMerge merge = MergeDictionary(kVersionA, kTaught, kVersionB);
    EXPECT_TRUE(merge.conflicts.empty());
    EXPECT_EQ(Shown(merge.lines, kVersionB), before);
}

}  // namespace
}  // namespace velmor
