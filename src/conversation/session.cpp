#include "conversation/session.h"

#include <array>

#include "character/speech.h"
#include "knowledge/line_file.h"

namespace velmor {

Session::Session(SessionPorts ports)
    : random(ports.random), controls(ports.controls), stage(ports.agent, ports.waits, ports.observer) {}

void Session::Start() {
    // The word chain is read first, before the character is touched, and
    // split into its tables once the character stands on screen.
    std::string generatorBytes = ReadWholeFile(kGeneratorFile);
    stage.Connect();
    stage.Load("velmor", "velmor.acs");
    stage.UseCharacter("velmor");
    stage.Show();
    stage.MoveToXY(800, 500, true);
    stage.SetSoundEffectsOn(true);
    knowledge.generator = SplitGeneratorText(std::move(generatorBytes));
    DictionaryFile file = LoadDictionary(kDictionaryFile);
    knowledge.dictionary = std::move(file.dictionary);
    knowledge.QuestionKeys = std::move(file.QuestionKeys);
    knowledge.sections = file.sections;
    state = ConversationState{};
}

void Session::TIdleTimer() {
    static constexpr std::array<std::string_view, 5> kPrompts = {
        "jestes?", "zyjesz?", "napisz cos ciekawego", "jestes tam jeszcze?", "czemu nic nie piszesz?",
    };
    const Text prompt(kPrompts[static_cast<std::size_t>(random.Draw(5))]);
    controls.AppendLog(state.BotName + ": " + prompt);
    SpeakLine(stage, prompt);
    stage.Play("GetAttention");
}

void Session::AgentClick() {
    stage.Speak("\\Vol=1\\hej uwazaj z tym kursorem|\\Vol=1\\gdzie mnie macasz? :P|\\Vol=1\\hej to laskocze!!");
}

void Session::AgentDragComplete() {
    stage.Speak(
        "\\Vol=1\\czemu mnie przesuwasz??|\\Vol=1\\nie przesuwaj mnie, tam mi bylo dobrze|"
        "\\Vol=1\\wolalem juz tamto miejsce|\\Vol=1\\ja chce do domu!!");
}

void Session::FormCloseQuery() {
    const bool learn = controls.LearnChecked();
    if (learn) SaveDictionary(kDictionaryFile, knowledge.dictionary);
    WriteLineFile(kLogFile, controls.LogLines());
    // The chain's lines are made from its own tables, so a failed save leaves
    // the dictionary as it was for the next close.
    if (learn) SaveGeneratorTable(kGeneratorFile, knowledge.generator);
    stage.Hide();
    stage.Wait(3000);
}

}  // namespace velmor
