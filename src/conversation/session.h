#pragma once
// One running bot: its knowledge, its conversation state and the ports to the
// front end, the character and chance. The front end creates it at start-up,
// feeds it lines and events, and closes it. Engine failures are raised as
// Failure; the front end shows them and goes on.
#include <string>

#include "character/controls.h"
#include "character/stage.h"
#include "conversation/state.h"
#include "knowledge/dictionary.h"
#include "knowledge/generator_table.h"
#include "language/random.h"

namespace velmor {

inline constexpr const char* kDictionaryFile = "dict.ai";
inline constexpr const char* kGeneratorFile = "generate.ai";
inline constexpr const char* kNamesFile = "imiona.ai";
inline constexpr const char* kLogFile = "rozmowa.log";

struct Knowledge {
    Dictionary dictionary;
    std::vector<Text> QuestionKeys;
    SectionIndexes sections;
    GeneratorTable generator;
};

struct SessionPorts {
    Random& random;
    Controls& controls;
    Agent& agent;
    Waits& waits;
    RequestObserver* observer = nullptr;
};

class Session {
public:
    explicit Session(SessionPorts ports);

    // Reads the knowledge and brings the character on screen, in start-up
    // order. Raises "Cannot open file ..." for a missing knowledge file.
    void Start();

    // The conversation turn for one line as typed.
    void BNapiszClick(const Text& rawInput);

    // The idle prompt, when the user has typed nothing for a while.
    void TIdleTimer();
    void AgentClick();
    void AgentDragComplete();

    // Saves (as the check boxes say) and lets the character leave. A write
    // that fails raises "Cannot create file ..." and abandons the close: later
    // files are not written and the character stays; a later close tries again.
    void FormCloseQuery();

    Knowledge knowledge;
    ConversationState state;
    Random& random;
    Controls& controls;
    Stage stage;
};

}  // namespace velmor
