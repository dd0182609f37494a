// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>

#include "knowledge/line_file.h"
#include "support/bot.h"
#include "text/failure.h"

namespace velmor {
namespace {

using testing::Bot;
using testing::TempFolder;
using Lines = std::vector<Text>;

// Drives a whole session through a scripted bot in a temporary folder: the test types lines, hands
// over the random draws in advance, then compares what was said, what the agent was asked to do,
// the session state and the files on disk. A Bot built with false as its third argument is not yet
// started and the test calls Start itself; otherwise it comes up ready to talk, with the start-up
// requests already taken off the list. Draws queue up in the bot and unused ones stay there, while
// Requests() empties its list as it is read, so the order of calls within a test matters.
TEST(Session, StartUpOrderAndInitialState) {
    Bot bot(testing::kScenarioDictionary, TempFolder::Lines({"ala ma=2;", "kota="}), false);
    bot.session->Start();
    EXPECT_EQ(bot.Requests(),
              (Lines{"Connect", "Load velmor velmor.acs", "Show", "MoveToXY 800 500", "SetSoundEffectsOn true"}));
    const auto& state = bot.session->state();
    // This sentence stands in for a name until one is given; the name tests below expect it again
    // after answers that yield no name.
    EXPECT_EQ(state.UserName, "...hmm nie podales mi swojego imienia");
    EXPECT_EQ(state.LastQuestion, "...");
    // The two keys are "ala ma" and "kota"; an entry with nothing after the equals sign still
    // counts.
    EXPECT_EQ(bot.session->knowledge().generator.size(), 2u);
    EXPECT_EQ(bot.session->knowledge().QuestionKeys, (Lines{"ile masz lat?", "co lubisz jesc?"}));
    EXPECT_TRUE(bot.session->stage().HasCharacter());
}

// What a front end takes at exit is what the session learned; the session
// is left with an empty knowledge.
TEST(Session, TakenKnowledgeIsTheLearnedOne) {
    Bot bot;
    bot.Say("czy lubisz psy?");
    // The copy must be made before TakeKnowledge, which leaves the session's own dictionary empty.
    const Lines learned = bot.DictionaryLines();
    // Proves that the turn taught the bot something. Without it the comparison below would also
    // hold for a dictionary handed over just as it was loaded.
    ASSERT_NE(learned, SplitLines(testing::kScenarioDictionary));
    const Knowledge taken = bot.session->TakeKnowledge();
    EXPECT_EQ(taken.dictionary.Lines(), learned);
    // The question typed above is not among these keys, so talking to the bot does not add to
    // them.
    EXPECT_EQ(taken.QuestionKeys, (Lines{"ile masz lat?", "co lubisz jesc?"}));
    EXPECT_EQ(taken.journal, nullptr);
    EXPECT_EQ(bot.session->knowledge().dictionary.size(), 0u);
    EXPECT_TRUE(bot.session->knowledge().QuestionKeys.empty());
}

// The two halves pin the order of a start: generate.ai is read first, then the character is
// brought on, then dict.ai is read. Which file is missing therefore decides how many agent
// requests have gone out by the time Failure is thrown.
TEST(Session, MissingKnowledgeFilesStopTheStart) {
    {
        Bot bot(testing::kScenarioDictionary, "", false);
        std::remove(bot.folder.File("generate.ai").c_str());
        EXPECT_THROW(bot.session->Start(), Failure);
        EXPECT_TRUE(bot.Requests().empty());  // the agent is never touched
    }
    {
        Bot bot(testing::kScenarioDictionary, "", false);
        std::remove(bot.folder.File("dict.ai").c_str());
        try {
            bot.session->Start();
            // Reached only if Start did not throw; FAIL records the error and leaves the test, so
            // a start that wrongly succeeds cannot pass unnoticed.
            FAIL();
        } catch (const Failure& e) {
            EXPECT_STREQ(e.what(), "Cannot open file dict.ai");
        }
        EXPECT_EQ(bot.Requests().size(), 5u);  // the character was already shown
    }
}

// Loaded ahead on workers (as the front ends do with big files) or step by
// step, a start is the same: the same requests, the same tables, and each
// file's error raised at its own point, the dictionary's after the character
// came on even when its worker failed long before.
TEST(Session, AStartLoadedAheadIsTheStartLoadedStepByStep) {
    struct Case {
        const char* missing;  // "" when both files are there
        const char* error;
        // Agent requests made by the time the start ends or fails: none when generate.ai is
        // missing, the full five when dict.ai is, because the character comes on between the two
        // reads.
        std::size_t requests;
    };
    const Case cases[] = {
        {"", "", 5},
        {"generate.ai", "Cannot open file generate.ai", 0},
        {"dict.ai", "Cannot open file dict.ai", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Holds copies of everything to be compared, since the bot that produced them is gone once
        // the lambda returns and two separate bots have to be set side by side.
        struct Outcome {
            Lines requests;
            std::string error;
            Lines dictionary;
            Lines questionKeys;
            std::size_t chainKeys = 0;
            Lines said;
        };
        // The flag becomes a size threshold for LoadKnowledgeAhead: 0 gives each file a worker,
        // while UINTMAX_MAX is a size no file here reaches, so nothing is loaded ahead. All else
        // is equal in both runs.
        auto start = [&](bool ahead) {
            Bot bot(testing::kScenarioDictionary, TempFolder::Lines({"ala ma=2;", "kota=", "ma kota=3;"}), false);
            // The file has to go before the load begins, so that a worker meets the error early
            // and must hold it back until Start reaches that file.
            if (*c.missing != '\0') std::remove(bot.folder.File(c.missing).c_str());
            Outcome outcome;
            try {
                // Every file is worth a worker here, however small.
                const auto load = LoadKnowledgeAhead(bot.folder.path(), ahead ? 0 : UINTMAX_MAX);
                bot.session->Start(*load);
            } catch (const Failure& e) {
                outcome.error = e.what();
            }
            // Read after a failed start as well: the requests and tables left behind by a failure
            // must also be the same in both ways of loading.
            outcome.requests = bot.Requests();
            outcome.dictionary = bot.DictionaryLines();
            outcome.questionKeys = bot.session->knowledge().QuestionKeys;
            // Taken before the bot talks, so the count is that of the loaded file alone.
            outcome.chainKeys = bot.session->knowledge().generator.size();
            // A bot whose start failed is not spoken to; its said stays empty in both runs and the
            // comparison below still holds.
            if (outcome.error.empty()) {
                bot.Say("czesc", {0, 0, 0});
                outcome.said = bot.Said();
            }
            return outcome;
        };
        const Outcome stepByStep = start(false);
        const Outcome ahead = start(true);
        // The step-by-step run is checked against the table and the run ahead against the
        // step-by-step one, so a mismatch shows which of the two departed.
        EXPECT_EQ(stepByStep.error, c.error);
        EXPECT_EQ(stepByStep.requests.size(), c.requests);
        EXPECT_EQ(ahead.error, stepByStep.error);
        EXPECT_EQ(ahead.requests, stepByStep.requests);
        EXPECT_EQ(ahead.dictionary, stepByStep.dictionary);
        EXPECT_EQ(ahead.questionKeys, stepByStep.questionKeys);
        EXPECT_EQ(ahead.chainKeys, stepByStep.chainKeys);
        EXPECT_EQ(ahead.said, stepByStep.said);
        if (stepByStep.error.empty()) {
            // Three lines in generate.ai with three different keys: "ala ma", "kota" and "ma
            // kota".
            EXPECT_EQ(ahead.chainKeys, 3u);
            EXPECT_EQ(ahead.said, (Lines{"Ty: czesc", "Velmor: hej", ""}));
        }
    }
}

// Unlike a missing knowledge file, a missing character file does not throw: Start returns, the
// stage has no character, and the turn gives the same lines in the log as it would with one.
TEST(Session, MissingCharacterFileLeavesTheBotTalking) {
    Bot bot(testing::kScenarioDictionary, "", false);
    bot.agent.missing = {"velmor.acs"};
    bot.session->Start();
    EXPECT_FALSE(bot.session->stage().HasCharacter());
    bot.Say("czesc", {0, 0, 0});
    EXPECT_EQ(bot.Said(), (Lines{"Ty: czesc", "Velmor: hej", ""}));
}

TEST(Session, NameAnswers) {
    struct Case {
        const char* answer;
        // The number that picks the wording of the reply; the list is empty where the answer is
        // fixed and nothing is drawn.
        std::initializer_list<std::uint64_t> draws;
        Lines said;
        bool awaiting, settled, female;
        const char* userName;
    } cases[] = {
        {"ola, a ty?",
         {1},
         {"Ty: ola, a ty?", "Velmor: hmm ola tak znam takie imie", "Velmor: ja jestem Velmor",
          "Widze ze jestes kobieta, cieszy mnie to bardzo, lubie rozmawiac z kobietami :)", ""},
         false,
         true,
         true,
         "ola"},
        {"jestem alan",
         {3},
         {"Ty: jestem alan", "Velmor: alan, juz rozmawialem z kims takim", ""},
         false,
         true,
         false,
         "alan"},
        {"kuba", {2}, {"Ty: kuba", "Velmor: kuba... bardzo ladnie sie nazywasz", ""}, false, true, false, "kuba"},
        {"zenek", {2}, {"Ty: zenek", "Velmor: masz nietypowe imie", ""}, false, true, false, "zenek"},
        {"mam na imie zenon",
         {0},
         {"Ty: mam na imie zenon", "Velmor: hmm nie znam takiego imienia", ""},
         false,
         false,
         false,
         "...hmm nie podales mi swojego imienia"},
        {"a ty jak sie nazywasz",
         {},
         {"Ty: a ty jak sie nazywasz", "Velmor: ja jestem Velmor"},
         true,
         false,
         false,
         "...hmm nie podales mi swojego imienia"},
        {"", {4}, {"Ty: ", "Velmor: chyba cos nie tak z tym imieniem", ""}, false, false, false, ""},
    };
    for (const Case& c : cases) {
        Bot bot;
        // Sets the flags directly so that the next line typed is read as the answer to the name
        // question, without playing the turns that lead up to it.
        bot.session->Parts().state.AwaitingName = true;
        bot.session->Parts().state.FallbackUsed = true;
        bot.Say(c.answer, c.draws);
        EXPECT_EQ(bot.Said(), c.said) << c.answer;
        const auto& state = bot.session->state();
        EXPECT_EQ(state.AwaitingName, c.awaiting) << c.answer;
        EXPECT_EQ(state.NameSettled, c.settled) << c.answer;
        EXPECT_EQ(state.UserIsFemale, c.female) << c.answer;
        EXPECT_EQ(state.UserName, c.userName) << c.answer;
    }
}

// A declined name question comes back after the next stock reply, and the
// answer then given is taken.
TEST(Session, ADeclinedNameIsAskedAgainAfterTheNextFallback) {
    Bot bot;
    bot.session->Parts().state.AwaitingName = true;
    bot.session->Parts().state.FallbackUsed = true;
    bot.Say("a co cie to");
    // The escapes are the single bytes for the Polish letters ó and ć in Windows-1250 and ISO
    // 8859-2. Typed as UTF-8 each letter would take two bytes and the comparison would fail.
    EXPECT_EQ(bot.Said(), (std::vector<Text>{"Ty: a co cie to", "Velmor: dobrze, nie musisz m\xF3wi\xE6", ""}));
    EXPECT_EQ(bot.Ranges(), std::vector<int>{});  // no draw was taken
    EXPECT_FALSE(bot.session->state().AwaitingName);
    // Declined but not settled: this is what lets the question return later in the talk.
    EXPECT_FALSE(bot.session->state().NameSettled);

    bot.Say("czesc", {0, 0, 0, 0, 0, 0});  // answered: no question yet
    EXPECT_EQ(bot.Said()[1], "Velmor: hej");
    EXPECT_FALSE(bot.session->state().AwaitingName);
    bot.Say("hmm", {0, 0, 0, 0, 0, 0, 0, 0});  // no entry: a stock reply
    EXPECT_TRUE(bot.session->state().FallbackUsed);
    // Throws away draws the earlier turns did not use. A leftover 0 would otherwise be taken ahead
    // of the 1 pushed next, and another wording of the question could come up.
    bot.random.values.clear();
    // The stock reply of the turn before has set FallbackUsed and the name is still open, so this
    // line gets the name question in place of a reply.
    bot.Say("no", {1});
    EXPECT_EQ(bot.Said(), (std::vector<Text>{"Ty: no", "Velmor: jak masz na imie?", ""}));
    EXPECT_TRUE(bot.session->state().AwaitingName);
    bot.Say("ola", {0});
    EXPECT_EQ(bot.session->state().UserName, "ola");
    EXPECT_TRUE(bot.session->state().NameSettled);
}

TEST(Session, RefusalGoesOnAsAnOrdinaryTurnAndAMissingNamesFileKeepsWaiting) {
    Bot bot;
    bot.session->Parts().state.AwaitingName = true;
    bot.Say("nie wiem", {0, 0, 0, 0, 0, 0});
    // "nie wiem" settles the matter although no name was given, unlike "a co cie to" in the test
    // above, which leaves it open.
    EXPECT_TRUE(bot.session->state().NameSettled);
    EXPECT_FALSE(bot.session->state().AwaitingName);
    EXPECT_EQ(bot.Said().back(), "");  // the ordinary turn ran to its end

    Bot missing;
    missing.session->Parts().state.AwaitingName = true;
    // The bot has already started at this point, so the failure below shows that the names file is
    // opened when an answer is examined and not at start-up.
    std::remove(missing.folder.File("imiona.ai").c_str());
    try {
        missing.Say("ala");
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "Cannot open file imiona.ai");
    }
    // The error comes before the state changes, so the same answer can be given again once the
    // file is back.
    EXPECT_TRUE(missing.session->state().AwaitingName);
    EXPECT_EQ(missing.controls.inputClears, 0);  // the input line keeps its text
}

// The single draw pushed serves the idle prompt, which is both logged and spoken. A click or a
// drag sends all its phrases in one Speak request, divided by bars, so the session itself makes no
// choice among them.
TEST(Session, IdlePromptClickAndDrag) {
    Bot bot;
    bot.random.Push({3});
    bot.session->TIdleTimer();
    EXPECT_EQ(bot.controls.log, (Lines{"Velmor: jestes tam jeszcze?"}));
    bot.session->AgentClick();
    bot.session->AgentDragComplete();
    EXPECT_EQ(
        bot.Requests(),
        (Lines{"Speak \\Vol=1\\jestes tam jeszcze?", "Play GetAttention",
               "Speak \\Vol=1\\hej uwazaj z tym kursorem|\\Vol=1\\gdzie mnie macasz? :P|\\Vol=1\\hej to laskocze!!",
               "Speak \\Vol=1\\czemu mnie przesuwasz??|\\Vol=1\\nie przesuwaj mnie, tam mi bylo dobrze|"
               "\\Vol=1\\wolalem juz tamto miejsce|\\Vol=1\\ja chce do domu!!"}));
    EXPECT_EQ(bot.controls.log.size(), 1u);  // clicks and drags are not logged
}

TEST(Session, CloseSavesAsTheCheckBoxSays) {
    // The 2 names the second line, whose key is empty. That line is not kept, so the link goes
    // with it, and "ala ma" is saved with nothing after the equals sign rather than linked to
    // kota.
    Bot bot(testing::kScenarioDictionary, TempFolder::Lines({"ala ma=2;", "=skipped", "kota="}));
    bot.Say("czesc", {0, 0, 0});
    bot.session->FormCloseQuery();
    EXPECT_EQ(bot.Requests().back(), "Wait 3000");
    const std::string dictionary = TempFolder::Read(bot.folder.File("dict.ai"));
    // The bot's own reply "hej" has become a key with no answers yet. The line breaks on both
    // sides make sure that a whole line matches and not the start of a longer entry.
    EXPECT_NE(dictionary.find("\r\nhej=\r\n"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(bot.folder.File("generate.ai")),
              TempFolder::Lines({"ala ma=", "kota="}));  // renumbered, skipped line gone
    EXPECT_EQ(TempFolder::Read(bot.folder.File("rozmowa.log")), TempFolder::Lines({"Ty: czesc", "Velmor: hej", ""}));

    Bot quiet;
    // With learning off both knowledge files must come through the close byte for byte as they
    // were, even after a turn of talk.
    quiet.controls.learn = false;
    quiet.Say("czesc", {0, 0, 0});
    quiet.session->FormCloseQuery();
    EXPECT_EQ(TempFolder::Read(quiet.folder.File("dict.ai")), testing::kScenarioDictionary);
    EXPECT_EQ(TempFolder::Read(quiet.folder.File("generate.ai")), "");
}

// Taking away the write permission makes the first close fail at dict.ai. This needs a process
// without root rights, because root may write to the file whatever its mode says.
TEST(Session, FailedCloseKeepsEverythingAndALaterCloseWritesInFull) {
    Bot bot;
    bot.Say("czesc", {0, 0, 0});
    // Empties the list of requests gathered by the turn, so that the check after the failed close
    // sees only what the close itself asked for.
    bot.Requests();
    ::chmod(bot.folder.File("dict.ai").c_str(), 0444);
    try {
        bot.session->FormCloseQuery();
        FAIL();
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "Cannot create file dict.ai");
    }
    EXPECT_EQ(TempFolder::Read(bot.folder.File("dict.ai")), testing::kScenarioDictionary);
    EXPECT_EQ(TempFolder::Read(bot.folder.File("rozmowa.log")), "");  // later files are not written
    EXPECT_TRUE(bot.Requests().empty());                              // the character stays, no wait

    ::chmod(bot.folder.File("dict.ai").c_str(), 0644);
    // The second close must write what the first could not: a failed save neither drops the
    // learned entries nor marks them as written.
    bot.session->FormCloseQuery();
    EXPECT_NE(TempFolder::Read(bot.folder.File("dict.ai")).find("\r\nhej=\r\n"), std::string::npos);
    EXPECT_EQ(bot.DictionaryLines().size(), 16u);  // the dictionary is intact, nothing of the chain in it
}

// Each session keeps to the folder it was given, whatever folder the
// process is in: two bots in one process learn, log and save apart.
TEST(Session, TwoSessionsOnTwoFoldersKeepTheirKnowledgeApart) {
    Bot first;
    Bot second(testing::kScenarioDictionary + "nowy=swiat;\r\n");
    // If both bots shared a folder, every check below would lose its meaning, so the test stops
    // here.
    ASSERT_NE(first.folder.path(), second.folder.path());
    first.Say("czesc", {0, 0, 0});
    second.Say("nowy", {0, 0, 0});
    EXPECT_EQ(first.Said(), (Lines{"Ty: czesc", "Velmor: hej", ""}));
    EXPECT_EQ(second.Said(), (Lines{"Ty: nowy", "Velmor: swiat", ""}));

    // The name dialogue reads each folder's own names file.
    TempFolder::Write(second.folder.File("imiona.ai"), TempFolder::Lines({"zenobia"}));
    // Both sessions wait for a name at the same time, so a flag or names list shared between them
    // would show in the answers.
    for (Bot* bot : {&first, &second}) bot->session->Parts().state.AwaitingName = true;
    first.Say("ala", {0, 0});
    second.Say("zenobia", {0, 0});
    EXPECT_EQ(first.session->state().UserName, "ala");
    EXPECT_EQ(second.session->state().UserName, "zenobia");
    EXPECT_NE(first.Said().at(1).find("ala"), std::string::npos);
    EXPECT_NE(second.Said().at(1).find("zenobia"), std::string::npos);

    // The bots close in the reverse of the order they were made, so that a path or table held in
    // common would put one bot's words into the other's files.
    second.session->FormCloseQuery();
    first.session->FormCloseQuery();
    EXPECT_EQ(TempFolder::Read(first.folder.File("rozmowa.log")).find("nowy"), std::string::npos);
    EXPECT_NE(TempFolder::Read(first.folder.File("rozmowa.log")).find("Ty: czesc"), std::string::npos);
    EXPECT_NE(TempFolder::Read(second.folder.File("rozmowa.log")).find("Ty: nowy"), std::string::npos);
    EXPECT_NE(TempFolder::Read(first.folder.File("dict.ai")).find("\r\nhej=\r\n"), std::string::npos);
    // "hej" was said only by the first bot, so only its dictionary may have gained that key.
    EXPECT_EQ(TempFolder::Read(second.folder.File("dict.ai")).find("\r\nhej=\r\n"), std::string::npos);
    EXPECT_NE(TempFolder::Read(second.folder.File("dict.ai")).find("nowy=swiat;"), std::string::npos);
}

}  // namespace
}  // namespace velmor
