// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// Runs velmor-knowledge as a user would: a knowledge folder, its commands,
// their output, their errors and exit statuses.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/run_program.h"
#include "support/terminal_run.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::TempFolder;

// VELMOR_FIXTURES has to be a string literal, because it is joined here to "/basic" by literal
// concatenation. The folder is both the source SetUp copies from and the baseline that --shipped
// names, so a line in it counts as shipped and what the test folder holds beyond it counts as
// learned.
const std::string kShipped = VELMOR_FIXTURES "/basic";

// The basic fixture after a few conversations: an entry learned above it
// all, one above the general marker, and replies learned into two shipped
// entries.
const std::string kTaught = TempFolder::Lines({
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
});

// GoogleTest builds a new fixture object for each test, so each starts with its own folder. Within
// one test the folder keeps what earlier commands did to it, and the tests that loop over cases
// must put it back themselves.
class KnowledgeTool : public ::testing::Test {
protected:
    // copy_file without options throws when the target exists. A test that calls SetUp again
    // therefore has to remove the three files first.
    void SetUp() override {
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) {
            fs::copy_file(kShipped + "/" + name, folder.path() / name);
        }
        // Only dict.ai is replaced by the taught version. generate.ai and imiona.ai stay equal to
        // the fixture's, so differences from the shipped knowledge come from the dictionary alone.
        TempFolder::Write(folder.File("dict.ai"), kTaught);
    }
    // Started in the folder, whose knowledge it works on unless told otherwise.
    ProgramRun Tool(std::vector<std::string> args, const std::string& input = {}) const {
        // The option goes in front, ahead of whatever the test passes. A test can still name
        // another folder: its own --shipped then comes second, and the "no shipped dictionary"
        // cases rely on that later one being used.
        args.insert(args.begin(), {"--shipped", kShipped});
        // The tool's working folder is the test folder, which is why the tests can pass plain
        // names such as words.txt. The input matters only to "import -", which reads standard
        // input.
        return testing::RunProgram(folder.path(), VELMOR_KNOWLEDGE, std::move(args), input);
    }
    // Tests write extra files here too (words.txt, bad.txt, velmor.lock, velmor.journal), next to
    // the three knowledge files.
    TempFolder folder;
};

// Order follows place in the file: learned entries from the top down, then the learned replies of
// shipped entries, again from the top down.
TEST_F(KnowledgeTool, LearnedListsWhatTheShippedFilesLackNewestFirst) {
    const ProgramRun run = Tool({"learned"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // One line per finding, with kind, key and reply separated by tabs. The reply of "czy masz
    // psa?" is stored as bytes BF F3 B3 and has to come out as the UTF-8 letters of "żółwia". The
    // replies of a learned entry are not repeated as "reply" lines.
    EXPECT_EQ(run.out,
              "entry\tczy masz psa?\tnie, ale mam żółwia\n"
              "entry\tko\tzwierze, ktore mruczy\n"
              "reply\tjak sie masz\tswietnie\n"
              "reply\tco lubisz robic?\tgram w szachy\n"
              "reply\tco lubisz robic?\tswietnie\n");
    // Listing must leave the dictionary byte for byte as it was.
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), kTaught);
}

TEST_F(KnowledgeTool, ControlCharactersOfTheKnowledgeAreShownOnATerminalAndKeptInAPipe) {
    // A learned key that writes the clipboard (which the checker quotes:
    // it holds capitals), one that sets the terminal's title and a reply
    // that clears the screen.
    const std::string clipboard = "\x1b]52;c;SGk\x07";
    // ESC ] 0 ; text BEL is the terminal sequence for setting the window title. It is used in a
    // key here and again below as a command-line argument.
    const std::string title = "\x1b]0;zle\x07";
    // ESC [ 2 J clears the screen. The closing 0x9B would be a control character in Latin-1, where
    // it stands for ESC [, so it shows whether bytes are judged in the dictionary's own encoding.
    const std::string clear = "\x1b[2J\x9b";
    std::string taught = kTaught;
    // The first line break ends the "//Dodatkowo wyuczone" marker, so adding 2 for CR and LF puts
    // both new entries directly under it, where learned entries stand.
    taught.insert(taught.find("\r\n") + 2,
                  TempFolder::Lines({clipboard + "=tak;", "kto" + title + "=ja" + clear + ";"}));
    TempFolder::Write(folder.File("dict.ai"), taught);
    // Through a pipe the output is data for other programs, so the control bytes must arrive
    // unaltered.
    const ProgramRun piped = Tool({"learned"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find(clipboard), std::string::npos);
    EXPECT_NE(piped.out.find(title), std::string::npos);

    // RunOnTerminal starts the same program with a terminal for its output. Its arguments are
    // spelled out because the Tool helper goes through RunProgram.
    const ProgramRun shown =
        testing::RunOnTerminal(folder.path(), VELMOR_KNOWLEDGE, {"--shipped", kShipped, "learned"});
    EXPECT_EQ(shown.status, 0) << shown.out;
    // E2 90 9B is U+241B, the visible symbol for ESC, and E2 90 87 is U+2407, the one for BEL.
    // Each is 0x2400 plus the control byte: 0x1B gives 241B and 0x07 gives 2407. The printable
    // text between them stays as it is.
    EXPECT_NE(shown.out.find("\xE2\x90\x9B]52;c;SGk\xE2\x90\x87"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\xE2\x90\x9B]0;zle\xE2\x90\x87"), std::string::npos) << shown.out;
    // Windows-1250 has no C1 controls: 0x9B is a quotation mark, shown as such.
    EXPECT_NE(shown.out.find("\xE2\x90\x9B[2J\xE2\x80\xBA"), std::string::npos) << shown.out;
    // Finding the symbols does not prove the raw bytes are gone, so their absence is checked over
    // the whole output.
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find('\x07'), std::string::npos) << shown.out;

    // The checker exits with 1 when it has findings. The key with "SGk" is one, because its
    // capitals keep it from matching, and the message quoting that key goes through the same
    // display rule.
    const ProgramRun linted = testing::RunOnTerminal(folder.path(), VELMOR_LINT, {"."});
    EXPECT_EQ(linted.status, 1) << linted.out;
    EXPECT_NE(linted.out.find("key \"\xE2\x90\x9B]52;c;SGk\xE2\x90\x87\" can never match"), std::string::npos)
        << linted.out;
    EXPECT_EQ(linted.out.find('\x1b'), std::string::npos) << linted.out;
    // The same finding through a pipe quotes the key with its raw bytes, as "learned" does.
    const ProgramRun lintPiped = testing::RunProgram(folder.path(), VELMOR_LINT, {"."});
    EXPECT_NE(lintPiped.out.find("key \"" + clipboard + "\" can never match"), std::string::npos) << lintPiped.out;

    // An error that quotes what the user typed is shown the same way.
    const ProgramRun error =
        testing::RunOnTerminal(folder.path(), VELMOR_KNOWLEDGE, {"--shipped", kShipped, "forget", "nie" + title});
    EXPECT_EQ(error.status, 1) << error.out;
    EXPECT_NE(error.out.find("nie\xE2\x90\x9B]0;zle\xE2\x90\x87"), std::string::npos) << error.out;
    EXPECT_EQ(error.out.find('\x1b'), std::string::npos) << error.out;
}

// The four commands work on one dictionary in turn, and its final content is compared once at the
// end, so their order matters.
TEST_F(KnowledgeTool, ForgetRemovesALearnedEntryOrTheLearnedRepliesOfAShippedOne) {
    // A learned entry goes as a whole line, together with its replies.
    ProgramRun run = Tool({"forget", "czy masz psa?"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "forgot the entry \"czy masz psa?\"\n");
    // This key is shipped, so its line and its shipped reply "lubie czarowac" stay and only the
    // two learned replies go. They are reported from the last one back to the first.
    run = Tool({"forget", "co lubisz robic?"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "forgot the reply \"swietnie\" of \"co lubisz robic?\"\n"
              "forgot the reply \"gram w szachy\" of \"co lubisz robic?\"\n");
    // Taking the only reply of a learned entry does not take the entry: "ko=" remains, as the
    // dictionary below shows.
    run = Tool({"forget", "--reply", "zwierze, ktore mruczy"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The option also accepts its value after an equals sign. "swietnie" stood under two keys, but
    // the one under "co lubisz robic?" is gone by now, so this removes it from "jak sie masz"
    // alone.
    run = Tool({"forget", "--reply=swietnie"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Comparing the whole file also proves that the markers, the order of lines and the untouched
    // entries survived all four rewrites.
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")),
              TempFolder::Lines({
                  "//Dodatkowo wyuczone",
                  "czesc=hej, co slychac;witaj w moim okienku, jak tam dzien mija;",
                  "$kot=lubisz koty;",
                  "lubie=dlaczego lubisz#?;",
                  "jak sie masz=dobrze, a Ty?;",
                  "co robisz?=siedze i gadam z Toba przez caly dzien;",
                  "//Przeklenstwa",
                  "glupi=sam jestes glupi;",
                  "//Pytania komputera",
                  "ile masz lat?=mam tyle lat ile gwiazd na niebie;",
                  "co lubisz robic?=lubie czarowac;",
                  "ko=",
                  "//Na koniec og\xF3lne",
                  "tak=no tak;",
              }));
    // The emptied entry is still a learned one, so it is listed with an empty reply field after
    // the second tab.
    EXPECT_EQ(Tool({"learned"}).out, "entry\tko\t\n");
}

// Learned replies keep the user's Polish letters, so a reply is found as it
// was typed.
TEST_F(KnowledgeTool, ForgetFindsALearnedReplyWithPolishLettersAsTyped) {
    std::string taught = kTaught;
    const std::string entry = "czy masz psa?=nie, ale mam \xBF\xF3\xB3wia;";
    // The literals are split after \xB3 because a hex escape takes in as many hex digits as
    // follow, and the "a" would become part of it. The entry gets two replies, "dwa koła" and
    // "koła", the second of which is also the ending of the first.
    taught.replace(taught.find(entry), entry.size(),
                   "czy masz rower?=dwa ko\xB3"
                   "a;ko\xB3"
                   "a;");
    TempFolder::Write(folder.File("dict.ai"), taught);
    ProgramRun run = Tool({"forget", "--reply", "kola"});
    EXPECT_EQ(run.status, 1);  // the letters count: "kola" is another reply
    // The argument is UTF-8 and the file holds 0xB3 for the same letter, so a match requires
    // conversion between the two encodings.
    run = Tool({"forget", "--reply", "koła"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "forgot the reply \"koła\" of \"czy masz rower?\"\n");
    // The line breaks on both sides pin down the whole line: "dwa koła" is still there although it
    // ends in the forgotten text, so a reply is compared whole and not by its ending.
    EXPECT_NE(TempFolder::Read(folder.File("dict.ai"))
                  .find("\r\nczy masz rower?=dwa ko\xB3"
                        "a;\r\n"),
              std::string::npos);
}

// The expected numbers follow from the taught dictionary, so adding or removing a line or a reply
// there changes them.
TEST_F(KnowledgeTool, StatsCountsEntriesRepliesLearnedAndChainKeys) {
    const ProgramRun run = Tool({"stats"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The 11 entries hold 15 replies: "co lubisz robic?" has three, "czesc" and "jak sie masz" two
    // each, the other eight one each. Learned replies are 5 because the single replies of the 2
    // learned entries count along with the 3 added to shipped entries.
    EXPECT_EQ(run.out,
              "entries: 11\nalternatives: 15\nlearned entries: 2\nlearned replies: 5\nchain keys: 4\n"
              "base version: none (no record of the shipped files copied here)\n");
}

TEST_F(KnowledgeTool, ExportThenImportOfAnUnchangedDictionaryIsByteIdentical) {
    for (const std::string& source : {std::string(VELMOR_DATA "/dict.ai"), folder.File("dict.ai")}) {
        const std::string before = TempFolder::Read(source);
        TempFolder::Write(folder.File("dict.ai"), before);
        ASSERT_EQ(Tool({"export", "words.txt"}).status, 0);
        const std::string text = TempFolder::Read(folder.File("words.txt"));
        // Exported text has LF line ends only. The CR of the dictionary has to come back on
        // import, or the comparison of bytes below would fail.
        EXPECT_EQ(text.find('\r'), std::string::npos);
        ASSERT_EQ(Tool({"import", "words.txt"}).status, 0);
        // The import overwrites dict.ai, so equality here covers both directions: encoding and
        // line ends out to text and back.
        EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), before) << source;
        // Through the standard streams as well.
        const ProgramRun out = Tool({"export", "-"});
        EXPECT_EQ(out.out, text);
        ASSERT_EQ(Tool({"import", "-"}, out.out).status, 0);
        EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), before) << source;
    }
}

// The input also lacks a line break after its last line, and that line still has to be taken.
TEST_F(KnowledgeTool, ImportTakesAnEditorsUtf8BackToWindows1250WithCrLf) {
    // A byte-order mark, CR LF and LF mixed, Polish letters typed in UTF-8.
    TempFolder::Write(folder.File("words.txt"),
                      "\xEF\xBB\xBF//Dodatkowo "
                      "wyuczone\r\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87=g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84;\n"
                      "//Na koniec og\xC3\xB3lne");
    ASSERT_EQ(Tool({"import", "words.txt"}).status, 0);
    // Each two-byte UTF-8 letter becomes one byte, for example C5 BC to BF and C5 9B to 9C. The
    // bytes 9C, B9 and 9F for "ś", "ą" and "ź" tell Windows-1250 from ISO 8859-2, which puts these
    // letters elsewhere. The byte-order mark leaves no trace.
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")),
              TempFolder::Lines(
                  {"//Dodatkowo wyuczone", "za\xBF\xF3\xB3\xE6=g\xEA\x9Cl\xB9 ja\x9F\xF1;", "//Na koniec og\xF3lne"}));
}

TEST_F(KnowledgeTool, ADictionaryAnEditorSavedAsUtf8IsToldByTheCheckerAndMendedByImport) {
    // What an ordinary editor makes of the file: UTF-8, LF line ends.
    TempFolder::Write(folder.File("dict.ai"), Tool({"export", "-"}).out);
    // The checker is given the full path, so its message and the command it suggests contain that
    // path and can be compared in full.
    const std::string here = folder.path().string();
    ProgramRun lint = testing::RunProgram(folder.path(), VELMOR_LINT, {here});
    EXPECT_EQ(lint.status, 1);
    // The whole output is this single finding, so the file's other oddities are not reported on
    // top of it. Line number 0 marks a finding about the file as a whole.
    EXPECT_EQ(lint.out, here +
                            "/dict.ai:0: saved as UTF-8, not Windows-1250 (each Polish letter reads as two "
                            "wrong ones): bring it back with velmor-knowledge --data-dir " +
                            here + " import " + here + "/dict.ai\n");
    // The mend it names, as given.
    ASSERT_EQ(
        testing::RunProgram(folder.path(), VELMOR_KNOWLEDGE, {"--data-dir", here, "import", here + "/dict.ai"}).status,
        0);
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), kTaught);
    lint = testing::RunProgram(folder.path(), VELMOR_LINT, {here});
    // Only the encoding finding must be gone. Other findings about the taught dictionary do not
    // matter here.
    EXPECT_EQ(lint.out.find("UTF-8"), std::string::npos) << lint.out;
}

// Holds the folder's lock as a running bot does.
class BotRunning {
public:
    // An flock lock belongs to the open file description, so a tool that opens velmor.lock itself
    // runs into this one. O_CLOEXEC keeps the descriptor out of the programs started meanwhile, so
    // none of them can hold the lock on after the destructor.
    explicit BotRunning(const TempFolder& folder)
        : fd_(::open(folder.File("velmor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        ::flock(fd_, LOCK_EX);
    }
    // Closing the last descriptor releases the lock. The file velmor.lock stays in the folder, and
    // later commands succeed beside it, so what counts is the lock and not the file.
    ~BotRunning() { ::close(fd_); }

private:
    // Owned by this object and open for its whole life, since the lock lasts as long as the
    // descriptor.
    int fd_;
};

TEST_F(KnowledgeTool, EachCommandsErrorsAreTold) {
    TempFolder::Write(folder.File("bad.txt"),
                      "//Dodatkowo wyuczone\nse\xC3\xB1or=buenos d\xC3\xAD"
                      "as;\n\xFF\n");
    // Status 2 stands for a command that could not start its work, through wrong usage or a
    // missing folder or file. Status 1 stands for a request that was understood and refused.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // May be null when the prepared folder is right as it is; the loop tests for that before
        // calling.
        std::function<void()> arrange;
        int status;
        std::string err;       // a part of stderr
        std::string out = "";  // the whole of stdout
    };
    // A path inside the test folder that is not created, so the folder is certain to be missing.
    const std::string missing = "--data-dir=" + (folder.path() / "none").string();
    // bad.txt appears twice with the same arguments, once per fault, because one import must
    // report both. Its column counts characters: "s", "e", then "ñ" gives 2:3. The cases leave out
    // the last field, so standard output must be empty for all of them.
    const Case cases[] = {
        {"missing folder: learned", {missing, "learned"}, nullptr, 2, "cannot use data folder"},
        {"missing folder: forget", {missing, "forget", "ko"}, nullptr, 2, "cannot use data folder"},
        {"missing folder: forget --reply", {missing, "forget", "--reply", "x"}, nullptr, 2, "cannot use data folder"},
        {"missing folder: export", {missing, "export", "out.txt"}, nullptr, 2, "cannot use data folder"},
        {"missing folder: import", {missing, "import", "bad.txt"}, nullptr, 2, "cannot use data folder"},
        {"missing folder: stats", {missing, "stats"}, nullptr, 2, "cannot use data folder"},
        {"no dictionary: learned",
         {"learned"},
         [this] { fs::remove(folder.path() / "dict.ai"); },
         2,
         "Cannot open file dict.ai"},
        {"no dictionary: export",
         {"export", "-"},
         [this] { fs::remove(folder.path() / "dict.ai"); },
         2,
         "Cannot open file dict.ai"},
        {"no chain: stats",
         {"stats"},
         [this] { fs::remove(folder.path() / "generate.ai"); },
         2,
         "Cannot open file generate.ai"},
        {"no file to import", {"import", "none.txt"}, nullptr, 2, "Cannot open file"},
        {"unknown key", {"forget", "nie ma"}, nullptr, 1, "no entry has the key \"nie ma\""},
        {"shipped key", {"forget", "czesc"}, nullptr, 1, "came with the shipped dictionary"},
        {"unknown reply", {"forget", "--reply", "nie ma"}, nullptr, 1, "no learned reply is \"nie ma\""},
        {"key with no form", {"forget", "se\xC3\xB1or"}, nullptr, 1, "which has no Windows-1250 form"},
        {"text with no form",
         {"import", "bad.txt"},
         nullptr,
         1,
         "bad.txt:2:3: \"\xC3\xB1\" (U+00F1) has no Windows-1250 form"},
        {"text not UTF-8", {"import", "bad.txt"}, nullptr, 1, "bad.txt:3:1: not UTF-8 text"},
        {"no shipped dictionary",
         {"--shipped", (folder.path() / "none").string(), "learned"},
         nullptr,
         2,
         "cannot find the shipped dictionary"},
        {"usage: no command", {}, nullptr, 2, "no command given"},
        {"usage: unknown command", {"remember"}, nullptr, 2, "unknown command 'remember'"},
        {"usage: forget without a key", {"forget"}, nullptr, 2, "forget needs one KEY"},
        {"usage: --reply elsewhere", {"--reply", "x", "stats"}, nullptr, 2, "--reply belongs to forget"},
    };
    // GoogleTest has already run SetUp once, and its copy_file would throw on files that exist.
    // The folder is emptied of them before the loop calls it again.
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) fs::remove(folder.path() / name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the three files for each case, so a file removed by one arrange step is back
        // for the next. bad.txt is not touched and serves all cases.
        SetUp();
        if (c.arrange) c.arrange();
        const ProgramRun run = Tool(c.args);
        EXPECT_EQ(run.status, c.status);
        // Only a part of the message is compared, since the rest may hold the temporary folder's
        // path.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.out, c.out);
        // A command that fails must leave the dictionary as it was. The cases that removed dict.ai
        // themselves have nothing to compare.
        if (fs::exists(folder.path() / "dict.ai")) {
            EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), kTaught);
        }
        // remove merely returns false for a file that is not there, so this also works after a
        // case that deleted one of them.
        for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"}) fs::remove(folder.path() / name);
    }
}

TEST_F(KnowledgeTool, ChangesWaitForTheBotOnTheFolderAndForAJournalLeftBehind) {
    {
        // The inner block sets how long the lock is held: it is released at the closing brace,
        // before the journal part begins.
        const BotRunning bot(folder);
        // The first element names its type so that the element type of the list can be deduced;
        // the bare braces after it then convert to it.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"forget", "ko"}, {"forget", "--reply", "swietnie"}, {"import", "-"}}) {
            // The input is meant for "import -"; it is valid text, so the lock is the only reason
            // for that command to fail.
            const ProgramRun run = Tool(args, "tak=no tak;\n");
            EXPECT_EQ(run.status, 1) << args[0];
            EXPECT_NE(run.err.find("another velmor is already running on the data folder"), std::string::npos)
                << run.err;
        }
        // Looking is fine, with a word that the files are behind.
        const ProgramRun run = Tool({"learned"});
        // Commands that only read do not need the lock and succeed while it is held. The word
        // about the running bot goes to standard error, which keeps the listing on standard output
        // usable.
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.err.find("velmor is running on this folder"), std::string::npos) << run.err;
        EXPECT_EQ(Tool({"export", "-"}).status, 0);
        EXPECT_EQ(Tool({"stats"}).status, 0);
    }
    // The journal is empty: its mere presence is enough to refuse a change, whatever it holds. The
    // lock is free by now, so the refusal can only come from the journal.
    TempFolder::Write(folder.File("velmor.journal"), "");
    const ProgramRun run = Tool({"forget", "ko"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("velmor.journal"), std::string::npos) << run.err;
    // Covers the three commands refused under the lock as well as this one, since none of them may
    // have altered the file.
    EXPECT_EQ(TempFolder::Read(folder.File("dict.ai")), kTaught);
    fs::remove(folder.path() / "velmor.journal");
    // With the lock released and the journal gone the same command works, which shows that these
    // two were what held it back.
    EXPECT_EQ(Tool({"forget", "ko"}).status, 0);
}

// What is left of a tool's output once what is not ours to translate is
// taken out: quoted texts (from the knowledge or the command line), the
// system's error texts, file names and paths, options, the copyright line.
std::string OursOnly(std::string text) {
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"')) {
        // Both quotation marks go with the text between them: with marks at 2 and 4, 4 - 2 + 1 = 3
        // characters are erased. Without a closing mark the rest of the text is erased. Each pass
        // removes at least one mark, so the loop ends.
        const std::size_t close = text.find('"', open + 1);
        text.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    // Such texts hold words from the list in EnglishIn, "No such file or directory" for one.
    // strerror answers in the language of the test's own process.
    for (int error : {ENOENT, ENOTDIR, EACCES}) {
        const std::string said = std::strerror(error);
        for (std::size_t at = text.find(said); at != std::string::npos; at = text.find(said))
            text.erase(at, said.size());
    }
    // These stay in English under a Polish locale as well. The file name after "Cannot open file "
    // is left for the word step to drop.
    for (const char* system :
         {"Cannot open file ", "Cannot create file ", "Copyright (C) 2026 The Velmor developers."}) {
        for (std::size_t at = text.find(system); at != std::string::npos; at = text.find(system))
            text.erase(at, std::strlen(system));
    }
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        // Words end at a blank, a tab or a line break. The last one may have no separator after
        // it, so its end is set to the end of the text.
        std::size_t end = text.find_first_of(" \t\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // A slash or a full stop anywhere in the word marks a file name or path, a leading "-" an
        // option and a leading "[" a part of the usage text. A word with a full stop directly
        // after it is dropped by the same test.
        const bool named = word.find('/') != std::string::npos || word.find('.') != std::string::npos ||
                           word.starts_with('-') || word.starts_with('[');
        if (!named) kept += word;
        // The separator is kept even when the word is dropped, so that neighbours do not run
        // together into a new word. "Looked in /tmp/x" becomes "Looked in" and two blanks.
        kept += end < text.size() ? text[end] : ' ';
        start = end + 1;
    }
    return kept;
}

// English words of ours (words that are not Polish ones as well), found as
// whole words; empty when there is none.
std::string EnglishIn(const std::string& text) {
    // Entries must be in lower case, because they are sought in lowered text. "to" has to stay
    // out, for example: the Polish messages use it themselves, as in "to nie tekst w UTF-8".
    static const char* const kEnglish[] = {"the",     "is",      "are",   "not",     "cannot", "of",      "and",
                                           "with",    "has",     "was",   "would",   "there",  "what",    "which",
                                           "looked",  "found",   "given", "needs",   "takes",  "unknown", "nothing",
                                           "none",    "already", "be",    "for",     "from",   "or",      "entries",
                                           "replies", "usage",   "note",  "option",  "folder", "file",    "added",
                                           "removed", "changed", "kept",  "written", "never",  "match",   "line"};
    std::string lower;
    // tolower is defined only for unsigned char values and EOF. The bytes of Polish letters in
    // UTF-8 may be negative as plain char, hence the casts here and at isalpha.
    for (char c : OursOnly(text)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : kEnglish) {
        const std::string w = word;
        // A hit inside a longer word is not the end of the search; it goes on one character
        // further, since the word may still stand alone later in the text.
        for (std::size_t at = lower.find(w); at != std::string::npos; at = lower.find(w, at + 1)) {
            // Letters on either side rule a hit out: "is" in "wpis" has a "p" before it, and "for"
            // in "forgot" has a "g" after it.
            const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
            const std::size_t after = at + w.size();
            if (before && (after == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[after])))) return w;
        }
    }
    return {};
}

// Our texts in the tools, listed by what makes each appear: every command's
// output and the errors and notes of each, velmor-lint's findings, the
// usage errors, --help and --version. Under a Polish locale each is in
// Polish and no English text of ours is left; under C each is in English.
TEST_F(KnowledgeTool, OurTextsArePolishUnderAPolishLocaleAndEnglishUnderC) {
    TempFolder::Write(folder.File("bad.txt"), "//Dodatkowo wyuczone\nse\xC3\xB1or=buenos;\n\xFF\n");
    // An installed version with one more entry, for the upgrade's dry run.
    const fs::path installed = folder.path() / "share" / "velmor" / "data";
    fs::create_directories(installed);
    for (const char* name : {"dict.ai", "generate.ai", "imiona.ai"})
        fs::copy_file(kShipped + "/" + name, installed / name);
    // The extra line goes at the end of the installed dictionary only. The dry run must report it
    // as "1 added", with nothing removed or changed.
    TempFolder::Write((installed / "dict.ai").string(),
                      TempFolder::Read((installed / "dict.ai").string()) + TempFolder::Lines({"nowe=tak;"}));
    TempFolder::Write(folder.File("taught"), kTaught);
    // Kept apart from the knowledge folder, so its faults reach only the cases that name it. One
    // of them passes it as --shipped, where a dictionary unrelated to the taught one is just what
    // is needed.
    const std::string lintFolder = (folder.path() / "lint").string();
    fs::create_directory(lintFolder);
    // Three findings from two lines: the "//Dodatkowo wyuczone" marker is missing, the key "Ala"
    // has a capital, and "c" has no semicolon after it.
    TempFolder::Write(lintFolder + "/dict.ai", TempFolder::Lines({"Ala=kot;", "a=b;c"}));
    // The first line has no key. On the second, 9 lies outside 1 ... 2, the file having two lines,
    // and "y" is not terminated.
    TempFolder::Write(lintFolder + "/generate.ai", TempFolder::Lines({"=1;", "x=9;y"}));
    TempFolder::Write(lintFolder + "/imiona.ai", TempFolder::Lines({"Ola", "ola", "olaf"}));

    // An empty function and not nullptr, because the loop below calls arrange without testing it,
    // and calling an empty std::function throws.
    const auto none = [] {};
    const auto noDictionary = [this] { fs::remove(folder.path() / "dict.ai"); };
    // "ż" as the two bytes C5 BC, which is what makes the checker take the file for UTF-8.
    const auto utf8Dictionary = [this] {
        TempFolder::Write(folder.File("dict.ai"), "//Dodatkowo wyuczone\n\xC5\xBC=a;\n");
    };
    const auto journal = [this] { TempFolder::Write(folder.File("velmor.journal"), ""); };
    // The expected texts are parts, and all parts of a case must appear. They may come from either
    // stream, so a case does not say which one a message belongs to.
    const struct Case {
        const char* what;
        std::vector<std::string> args;  // velmor-knowledge's, or velmor-lint's after "lint"
        std::function<void()> arrange;
        // Asks for the folder's lock to be held while the tool runs. It is a flag and not an
        // arrange step because the lock must outlast the arranging and be released after the run.
        bool botRunning;
        std::vector<std::string> english;  // each in what it writes
        std::vector<std::string> polish;
    } cases[] = {
        {"stats",
         {"stats"},
         none,
         false,
         {"entries: 11\nalternatives: 15\nlearned entries: 2\nlearned replies: 5\nchain keys: 4\n"
          "base version: none (no record of the shipped files copied here)\n"},
         {"wpisy: 11\nodpowiedzi: 15\nwyuczone wpisy: 2\nwyuczone odpowiedzi: 5\nklucze łańcucha: 4\n"
          "wersja bazowa: brak (nie zapisano, z jakich dostarczonych plików skopiowano tę wiedzę)\n"}},
        {"stats, learned unknown",
         {"--shipped", lintFolder, "stats"},
         none,
         false,
         {"learned: unknown (the dictionary here did not grow from the shipped one; name its folder with"},
         {"wyuczone: nie wiadomo (tutejszy słownik nie wyrósł z dostarczonego; wskaż jego katalog w"}},
        {"forget", {"forget", "ko"}, none, false, {"forgot the entry \"ko\"\n"}, {"zapomniano wpis \"ko\"\n"}},
        {"forget --reply",
         {"forget", "--reply", "swietnie"},
         none,
         false,
         {"forgot the reply \"swietnie\" of \"jak sie masz\"\n"},
         {"zapomniano odpowiedź \"swietnie\" wpisu \"jak sie masz\"\n"}},
        {"unknown key",
         {"forget", "nie ma"},
         none,
         false,
         {"no entry has the key \"nie ma\""},
         {"żaden wpis nie ma klucza \"nie ma\""}},
        {"shipped key",
         {"forget", "czesc"},
         none,
         false,
         {"came with the shipped dictionary and holds nothing"},
         {"przyszedł z dostarczonym słownikiem i nie ma w nim nic wyuczonego"}},
        {"unknown reply",
         {"forget", "--reply", "nie ma"},
         none,
         false,
         {"no learned reply is \"nie ma\""},
         {"żadna wyuczona odpowiedź nie brzmi \"nie ma\""}},
        {"key with no form",
         {"forget", "se\xC3\xB1or"},
         none,
         false,
         {"the key \"se\xC3\xB1or\" holds \"\xC3\xB1\", which has no Windows-1250 form, so no line"},
         {"klucz \"se\xC3\xB1or\" zawiera \"\xC3\xB1\", które nie ma postaci w Windows-1250, więc"}},
        {"reply not UTF-8",
         {"forget", "--reply", "\xFF"},
         none,
         false,
         {"the reply \"\xFF\" is not UTF-8 text"},
         {"odpowiedź \"\xFF\" to nie tekst w UTF-8"}},
        {"import refused",
         {"import", "bad.txt"},
         none,
         false,
         {"bad.txt:2:3: \"\xC3\xB1\" (U+00F1) has no Windows-1250 form\n", "bad.txt:3:1: not UTF-8 text\n",
          "nothing imported: dict.ai is as it was\n"},
         {"bad.txt:2:3: \"\xC3\xB1\" (U+00F1) nie ma postaci w Windows-1250\n", "bad.txt:3:1: to nie tekst w UTF-8\n",
          "nic nie zaimportowano: dict.ai jest jak był\n"}},
        {"no dictionary",
         {"learned"},
         noDictionary,
         false,
         {"velmor-knowledge: Cannot open file dict.ai. Looked in " + folder.path().string() +
          ": name the knowledge folder with --data-dir DIR, or use --user-data for your own copy.\n"},
         {"velmor-knowledge: Cannot open file dict.ai. Szukano w katalogu " + folder.path().string() +
          ": wskaż katalog wiedzy w --data-dir KATALOG albo użyj --user-data, by sięgnąć do własnej kopii.\n"}},
        {"missing folder",
         {"--data-dir", "gone", "stats"},
         none,
         false,
         {"cannot use data folder gone: "},
         {"nie można użyć katalogu danych gone: "}},
        {"no shipped dictionary",
         {"--shipped", "gone", "learned"},
         none,
         false,
         {"cannot tell what was learned: cannot find the shipped dictionary (dict.ai); looked in: " +
          (folder.path() / "gone").string() + "; name its folder with --shipped DIR\n"},
         {"nie da się odróżnić wyuczonego: nie znaleziono: dostarczony słownik (dict.ai); szukano w: " +
          (folder.path() / "gone").string() + "; wskaż jego katalog w --shipped KATALOG\n"}},
        {"upgrade without a record",
         {"--data-dir", ".", "upgrade"},
         none,
         false,
         {"no record of the shipped files the knowledge here"},
         {"nie zapisano, z jakich dostarczonych plików skopiowano tę wiedzę (base/)"}},
        {"upgrade, dry run",
         {"upgrade", "--dry-run"},
         none,
         false,
         {"dict.ai: 1 added, 0 removed, 0 changed\n+nowe=tak;\n", "generate.ai: 0 added, 0 removed, 0 changed\n",
          "4 of your changes would be kept; nothing was written\n"},
         {"dict.ai: dodane 1, usunięte 0, zmienione 0\n+nowe=tak;\n",
          "generate.ai: dodane 0, usunięte 0, zmienione 0\n",
          "Twoich zmian, które by zostały: 4; niczego nie zapisano\n"}},
        {"a bot on the folder",
         {"forget", "ko"},
         none,
         true,
         {"another velmor is already running on the data folder " + folder.path().string() +
          " (velmor.lock is held): close that one first"},
         {"na katalogu danych " + folder.path().string() +
          " działa już inny velmor (velmor.lock jest zajęty): "
          "najpierw go zamknij"}},
        {"a bot on the folder, looked at",
         {"learned"},
         none,
         true,
         {"note: velmor is running on this folder"},
         {"uwaga: na tym katalogu działa velmor"}},
        {"a journal left",
         {"forget", "ko"},
         journal,
         false,
         {"velmor.journal holds what a session that did not close"},
         {"velmor.journal trzyma to, czego nauczyła się niezamknięta sesja"}},
        {"usage: no command",
         {},
         none,
         false,
         {"velmor-knowledge: no command given\nusage: velmor-knowledge"},
         {"velmor-knowledge: nie podano polecenia\nużycie: velmor-knowledge"}},
        {"usage: unknown option", {"--bogus"}, none, false, {"unknown option '--bogus'"}, {"nieznana opcja '--bogus'"}},
        {"usage: a value missing",
         {"stats", "--data-dir"},
         none,
         false,
         {"option --data-dir needs a value"},
         {"opcja --data-dir wymaga wartości"}},
        {"usage: no value",
         {"stats", "--user-data=x"},
         none,
         false,
         {"option --user-data takes no value"},
         {"opcja --user-data nie przyjmuje wartości"}},
        {"usage: both folders",
         {"--user-data", "--data-dir", ".", "stats"},
         none,
         false,
         {"--data-dir and --user-data cannot be used together"},
         {"--data-dir i --user-data wykluczają się"}},
        {"usage: an argument too many",
         {"stats", "x"},
         none,
         false,
         {"stats takes no argument"},
         {"stats nie przyjmuje argumentu"}},
        {"usage: forget",
         {"forget"},
         none,
         false,
         {"forget needs one KEY (or --reply TEXT)"},
         {"forget wymaga jednego KLUCZA (albo --reply TEKST)"}},
        {"usage: unknown command",
         {"remember"},
         none,
         false,
         {"unknown command 'remember'"},
         {"nieznane polecenie 'remember'"}},
        {"help",
         {"--help"},
         none,
         false,
         {"usage: velmor-knowledge", "-- ends the options"},
         {"użycie: velmor-knowledge", "-- kończy opcje"}},
        {"version", {"--version"}, none, false, {"There is NO WARRANTY"}, {"Nie ma ŻADNEJ GWARANCJI"}},
        {"lint: findings",
         {"lint", lintFolder},
         none,
         false,
         {"/dict.ai:0: marker line \"//Dodatkowo wyuczone\" is missing\n",
          "/dict.ai:1: key \"Ala\" can never match: upper-case letters never match",
          "/dict.ai:2: reply list ends in an unterminated tail \"c\"\n",
          "/generate.ai:1: line has no key and is skipped at load\n",
          "/generate.ai:2: successor 9 is out of range 1 ... 2\n",
          "/generate.ai:2: successor list ends in an unterminated \"y\"\n",
          "/imiona.ai:1: name \"Ola\" is never found: write it as \"ola\"\n",
          "/imiona.ai:3: name \"olaf\" is never found: \"ola\" on line 2 is found in it first\n"},
         {"/dict.ai:0: brak wiersza znacznika \"//Dodatkowo wyuczone\"\n",
          "/dict.ai:1: klucz \"Ala\" nigdy nie pasuje: wielkie litery nigdy nie pasują",
          "/dict.ai:2: lista odpowiedzi kończy się niezakończonym ogonem \"c\"\n",
          "/generate.ai:1: wiersz nie ma klucza i jest pomijany przy wczytywaniu\n",
          "/generate.ai:2: następnik 9 jest poza zakresem 1 ... 2\n",
          "/generate.ai:2: lista następników kończy się niezakończonym elementem \"y\"\n",
          "/imiona.ai:1: imienia \"Ola\" nigdy się nie znajdzie: zapisz je jako \"ola\"\n",
          "/imiona.ai:3: imienia \"olaf\" nigdy się nie znajdzie: najpierw znajduje się w nim \"ola\" z wiersza 2\n"}},
        {"lint: saved as UTF-8",
         {"lint", "."},
         utf8Dictionary,
         false,
         {"./dict.ai:0: saved as UTF-8, not Windows-1250"},
         {"./dict.ai:0: zapisany jako UTF-8, nie w Windows-1250"}},
        {"lint: no folder",
         {"lint"},
         none,
         false,
         {"velmor-lint: no folder given\nusage: velmor-lint"},
         {"velmor-lint: nie podano katalogu\nużycie: velmor-lint"}},
    };
    // LC_ALL and LC_MESSAGES outrank LANG, and gettext's LANGUAGE can outrank it too. They are
    // listed as bare names without a value, so that LANG alone decides the language, whatever the
    // environment of the test run holds.
    const std::vector<std::string> inEnglish = {"LANG=C", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    const std::vector<std::string> inPolish = {"LANG=pl_PL.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    for (const Case& c : cases) {
        for (const bool polish : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (polish ? ", Polish" : ", English"));
            // A previous run may have forgotten an entry, removed the dictionary or saved it as
            // UTF-8, and the journal case leaves its file behind. Both are reset before arrange,
            // which may set them up again.
            TempFolder::Write(folder.File("dict.ai"), kTaught);
            fs::remove(folder.path() / "velmor.journal");
            c.arrange();
            // A copy, since the data folder is added for this run and the two lists are shared by
            // all cases.
            std::vector<std::string> environment = polish ? inPolish : inEnglish;
            environment.push_back("XDG_DATA_DIRS=" + (folder.path() / "share").string());
            // "lint" is a marker for this loop and not an argument: it selects the program and is
            // cut off before the rest is passed on.
            const bool lint = !c.args.empty() && c.args.front() == "lint";
            std::vector<std::string> args(c.args.begin() + (lint ? 1 : 0), c.args.end());
            // What was learned is told apart from the fixture, unless the case
            // names a folder of its own.
            if (!lint && (args.empty() || (args.front() != "--shipped" && args.front() != "--data-dir")))
                args.insert(args.begin(), {"--shipped", kShipped});
            // Lives until the end of this pass, so the lock covers the run and is gone before the
            // next one. emplace builds the object in place, leaving a single owner of the
            // descriptor.
            std::optional<BotRunning> bot;
            if (c.botRunning) bot.emplace(folder);
            const ProgramRun run =
                testing::RunProgram(folder.path(), lint ? VELMOR_LINT : VELMOR_KNOWLEDGE, args, "", environment);
            // Both streams are joined, so messages on standard error are searched for parts and
            // checked for leftover English like the output itself.
            const std::string said = run.out + run.err;
            for (const std::string& part : polish ? c.polish : c.english)
                EXPECT_NE(said.find(part), std::string::npos) << said;
            // Catches an untranslated message even when the case does not list it. There is no
            // such check the other way round; the English runs rely on their listed parts.
            if (polish) EXPECT_EQ(EnglishIn(said), "") << said;
        }
    }
}

}  // namespace
}  // namespace velmor
