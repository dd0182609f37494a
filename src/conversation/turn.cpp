// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "conversation/turn.h"

#include <algorithm>
#include <optional>

#include "conversation/dictionary_scan.h"
#include "conversation/fallback.h"
#include "conversation/help_turn.h"
#include "conversation/knowledge_files.h"
#include "conversation/learning.h"
#include "conversation/name_dialogue.h"
#include "conversation/normalise.h"
#include "conversation/number_game.h"
#include "conversation/question_step.h"
#include "conversation/speech.h"
#include "knowledge/word_key.h"
#include "language/personal_data.h"
#include "language/spelling.h"
#include "language/remark_fit.h"
#include "language/word_chain.h"
#include "text/case_fold.h"
#include "text/failure.h"
#include "text/whole_words.h"

namespace velmor {
namespace {

// "a ty", "a u ciebie" or "a twoj" as whole words, with at most one word
// after them before the sentence ends: "dobrze, a ty?", "a twoj kot?" and
// "a u ciebie jak?" turn the bot's question back; "a ty ile masz lat?" is a
// question of its own.
bool TurnsQuestionBack(std::string_view input) {
    for (const std::string_view phrase : {"a ty", "a u ciebie", "a twoj"}) {
        for (std::size_t at = FindWholeWords(input, phrase); at != std::string_view::npos;
             at = FindWholeWords(input, phrase, at + 1)) {
            std::size_t words = 0;
            bool inWord = false;
            for (std::size_t p = at + phrase.size(); p < input.size(); ++p) {
                const char c = input[p];
                if (c == '?' || c == '!' || c == '.') break;
                const bool letter = IsLetterOrDigit(static_cast<unsigned char>(c));
                if (letter && !inWord) ++words;
                inWord = letter;
            }
            if (words <= 1) return true;
        }
    }
    return false;
}

// One turn's steps, in the order Run takes them, and the values that live
// only for the turn: the input every test looks at, the scan's reply and the
// opening words the word chain gives.
class TurnSteps {
public:
    explicit TurnSteps(const TurnParts& parts)
        : state_(parts.state),
          knowledge_(parts.knowledge),
          random_(parts.random),
          controls_(parts.controls),
          stage_(parts.stage) {}

    void Run(const Text& typed) {
        ReadAndNormalise(typed);
        // Words of comfort tied to a help reply's text are not for the line after it.
        afterHelp_ = state_.AnsweredWithHelp;
        // Someone in distress is answered first, whatever the talk was doing.
        if (AnswerWithHelp(state_, knowledge_, random_, controls_, stage_, input_)) return;
        if (NumberGame()) return;
        // A line that answers what the bot just said is taken as that answer.
        const bool rejoinder = FindRejoinder();
        if (!rejoinder) NoteToldName();
        if (!rejoinder && (AnswerName() || AskName())) return;
        LearnAnswer();
        if (!rejoinder) AskBack();
        Reset();
        WordChain();
        if (rejoinder) {
            reply_ = ReplyOfLine(state_, knowledge_, controls_, random_, input_, *rejoinder_);
        } else {
            ScanDictionary();
        }
        Pause();
        QuestionMarks();
        SomethingInteresting();
        ExplanationCue();
        Reply();
        EndOrdinaryTurn();
    }

private:
    void ReadAndNormalise(const Text& typed) {
        // A NUL would end the knowledge file it is learned into at the next start,
        // and a CR or LF inside the line would split it there into two.
        Text rawInput = typed;
        rawInput.erase(std::remove(rawInput.begin(), rawInput.end(), '\0'), rawInput.end());
        std::replace(rawInput.begin(), rawInput.end(), '\r', ' ');
        std::replace(rawInput.begin(), rawInput.end(), '\n', ' ');
        input_ = NormaliseLine(rawInput);
        line_ = input_;
        learnedReply_ = LearnedReplyForm(rawInput);
        controls_.RestartIdleTimer();
        controls_.AppendLog("Ty: " + rawInput);
    }

    // The early moves: each returns true when it ends the turn.
    bool NumberGame() {
        // "xd" is laughter, not the hexadecimal 13.
        if (input_ == "xd" || !IsIntegerLiteral(input_)) return false;
        velmor::NumberGame(state_, controls_, stage_);
        return true;
    }
    bool AnswerName() {
        if (!state_.AwaitingName) return false;
        const KnownName known = FindKnownName(input_, knowledge_.File(kNamesFile));
        return !velmor::AnswerName(state_, random_, controls_, stage_, input_, known);
    }
    // A name told before the bot asked ("mam na imie ola", "jestem ola")
    // settles the name as an answer naming it would, without its comments:
    // the bot does not ask later what it was told.
    void NoteToldName() {
        if (state_.NameSettled || state_.AwaitingName) return;
        for (const std::string_view phrase : {"mam na imie", "na imie mam", "nazywam sie", "jestem"}) {
            const std::size_t at = FindWholeWords(input_, phrase);
            if (at == std::string_view::npos) continue;
            std::size_t from = at + phrase.size();
            while (from < input_.size() && input_[from] == ' ') ++from;
            std::size_t to = from;
            while (to < input_.size() && IsLetterOrDigit(static_cast<unsigned char>(input_[to]))) ++to;
            const std::string_view word = std::string_view(input_).substr(from, to - from);
            if (word.size() < 2) continue;
            KnownName known;
            try {
                known = FindKnownName(word, knowledge_.File(kNamesFile));
            } catch (const Failure&) {
                // The name question, when it comes, tells of the file.
                return;
            }
            if (!known.found || known.name != word) continue;
            state_.UserName = known.name;
            state_.UserIsFemale = known.name.back() == 'a' && known.name != "kuba";
            state_.NameSettled = true;
            return;
        }
    }
    bool AskName() {
        if (state_.NameSettled || !state_.FallbackUsed) return false;
        velmor::AskName(state_, random_, controls_, stage_);
        return true;
    }

    bool FindRejoinder() {
        if (state_.LastSaid.empty() || afterHelp_) return false;
        rejoinder_ = FirstMatchingLine(knowledge_, input_, LinesPart::Rejoinders, state_.LastSaid);
        if (!rejoinder_) return false;
        // Whatever the name question was answered with, it was no name.
        state_.AwaitingName = false;
        return true;
    }

    // The ordinary turn.
    void LearnAnswer() {
        if (!state_.PendingKey.empty()) velmor::LearnAnswer(knowledge_, state_, input_, learnedReply_);
    }
    // The user may turn the bot's last question back on it; the rest of the
    // turn then answers that question in place of the line. The words count
    // only as words: "mama tylko" and "na tydzien" ask nothing back, and
    // "tanczylismy" holds no "czyli".
    void AskBack() {
        if (!Contains(input_, "na tym") && TurnsQuestionBack(input_)) {
            input_ = state_.LastQuestion;
            stage_.Play("Think");
        }
        if (HasWholeWords(input_, "na przyklad") || HasWholeWords(input_, "czyli")) {
            input_ = state_.PendingKey;
            stage_.Play("Think");
        }
    }
    void Reset() {
        state_.PendingKey.clear();
        state_.QuestionInPlay = false;
    }
    void WordChain() {
        const ChainState chain{state_.EchoText, state_.ChainCursor};
        const bool stepping = controls_.ChainSteppingChecked();
        openingWords_ =
            HoldsPersonalData(input_)
                ? FollowWordChain(input_, knowledge_.generator, chain, stepping, random_)
                : LearnWordChain(input_, knowledge_.generator, chain, stepping, random_, knowledge_.journal);
    }
    void ScanDictionary() { reply_ = DictionaryScan(state_, knowledge_, controls_, random_, input_); }
    void Pause() { stage_.Wait(500 + random_.Draw(1000)); }
    void QuestionMarks() {
        if (Contains(state_.PendingKey, "?") || Contains(reply_, "?")) state_.QuestionOpen = true;
        if (Contains(reply_, "?")) stage_.Play("Uncertain");
        if (openingWords_ == "a ty") openingWords_.clear();
    }
    void SomethingInteresting() {
        if (!Contains(input_, "cos ciekawego")) return;
        stage_.Play("Read");
        const Text remark = GenerateSentence(0, knowledge_.generator, random_);
        if (IsSentenceRemark(remark, {line_, input_, {}})) {
            SayLine(stage_, controls_, state_.BotName, WithPolishLetters(remark));
        }
    }
    // A line with "to " after the bot's question is taken as the user
    // explaining something.
    void ExplanationCue() {
        asksWhat_ = Contains(input_, "co to");
        if (!asksWhat_ && state_.QuestionOpen) {
            if (Contains(input_, "to ") && !Contains(input_, "?")) {
                state_.QuestionInPlay = true;
                stage_.Play("Write");
                stage_.Wait(2000);
            }
        } else if (asksWhat_) {
            stage_.Play("Read");
        }
    }

    // Exactly one of the five reply cases, then (but after an unanswered
    // question) the bot's own question.
    void Reply() {
        const bool question = Contains(input_, "?") && !asksWhat_;
        if (question && reply_.empty()) return UnansweredQuestion();
        if (question) {
            AnsweredQuestion();
        } else if (reply_.empty()) {
            velmor::FallbackReply(state_, knowledge_.generator, random_, controls_, stage_, input_, line_);
        } else if (reply_.size() < 15 || asksWhat_) {
            ShortReply();
        } else {
            LongReply();
        }
        QuestionStep(state_, knowledge_.QuestionKeys, random_, controls_, stage_, openingWords_);
    }
    void UnansweredQuestion() {
        // The user's own letters when the question is theirs.
        const Text echoed = input_ == line_ && FoldWord(learnedReply_) == input_ ? learnedReply_
                                                                                 : WithPolishLetters(input_);
        controls_.AppendLog(state_.BotName + ": " + echoed);
        stage_.Play("Confused");
        SpeakLine(stage_, "...");
        SpeakLine(stage_, echoed);
        stage_.Play("Suggest");
        LearnUnansweredQuestion(knowledge_, state_, input_);
    }
    void AnsweredQuestion() {
        SayReply(stage_, controls_, state_.BotName, reply_);
        if (random_.OneIn(6) && state_.ChainCursor != 0) Remark(true);
        LearnLongQuestion(knowledge_, state_, input_);
    }
    void ShortReply() {
        LearnFromShortReply(knowledge_, state_, input_, reply_);
        SayReply(stage_, controls_, state_.BotName, reply_);
        if (random_.OneIn(2) && state_.ChainCursor != 0) Remark(false);
    }
    // Spoken whatever its first character.
    void LongReply() {
        SayLine(stage_, controls_, state_.BotName, reply_);
        AnimateLine(stage_, controls_, reply_);
        if (!state_.PendingKey.empty() && !input_.empty()) {
            state_.LastQuestion = state_.PendingKey;
            state_.QuestionInPlay = true;
        } else if (random_.OneIn(4) && state_.ChainCursor != 0) {
            Remark(false);
        }
    }
    // A generated sentence the character thinks rather than says, when it
    // is a sentence that belongs to the talk.
    void Remark(bool suggestFirst) {
        const Text sentence = GenerateSentence(state_.ChainCursor, knowledge_.generator, random_);
        if (!RemarkFits(sentence, {line_, input_, reply_}, knowledge_.dictionary.Words())) return;
        const Text shown = WithPolishLetters(sentence);
        controls_.AppendLog(state_.BotName + ": " + shown);
        if (suggestFirst) stage_.Play("Suggest");
        stage_.Think(shown);
    }

    void EndOrdinaryTurn() {
        if (Contains(reply_, "?")) state_.LastQuestion = reply_;
        if (!state_.Greeted) {
            stage_.Play("Greet");
            state_.Greeted = true;
        }
        state_.PreviousReply = reply_;
        controls_.AppendLog("");
        controls_.ClearInput();
    }

    ConversationState& state_;
    Knowledge& knowledge_;
    Random& random_;
    Controls& controls_;
    Stage& stage_;
    Text line_;          // the user's line, normalised; input_ may become a question asked back
    Text learnedReply_;  // the user's line as a learned reply: Polish letters kept
    Text input_;
    Text reply_;
    Text openingWords_;
    bool asksWhat_ = false;                 // the input asks "co to"; set by ExplanationCue
    std::optional<std::size_t> rejoinder_;  // the line that answers the bot's last words
    bool afterHelp_ = false;                // the last turn was answered with help
};

// Passes every control on and keeps, folded, the lines the bot logs, so the
// next turn knows what the bot just said.
class HeardControls final : public Controls {
public:
    explicit HeardControls(Controls& controls) : controls_(controls) {}
    void AppendLog(const Text& line) override {
        controls_.AppendLog(line);
        if (line.empty() || BeginsWith(line, "Ty: ")) return;
        heard_ += FoldWord(line);
        heard_ += '\n';
    }
    std::vector<Text> LogLines() const override { return controls_.LogLines(); }
    void ClearInput() override { controls_.ClearInput(); }
    bool LearnChecked() const override { return controls_.LearnChecked(); }
    bool RandomQuestionsChecked() const override { return controls_.RandomQuestionsChecked(); }
    bool ChainSteppingChecked() const override { return controls_.ChainSteppingChecked(); }
    bool NoSwearingChosen() const override { return controls_.NoSwearingChosen(); }
    void RestartIdleTimer() override { controls_.RestartIdleTimer(); }
    void ShowMessage(const Text& text) override { controls_.ShowMessage(text); }
    Text& Heard() { return heard_; }

private:
    Controls& controls_;
    Text heard_;
};

}  // namespace

void RunTurn(const TurnParts& parts, const Text& typed) {
    HeardControls heard(parts.controls);
    const TurnParts heardParts{parts.state, parts.knowledge, parts.random, heard, parts.stage};
    try {
        TurnSteps(heardParts).Run(typed);
    } catch (...) {
        parts.state.LastSaid = std::move(heard.Heard());
        throw;
    }
    parts.state.LastSaid = std::move(heard.Heard());
}

}  // namespace velmor
