#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Tests run on the main thread, which is JUCE's message thread here, as in JUCE's own test runner.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // JUCE installs its X error handlers only in a standalone program. Without them the X library ends
    // the process on any X error, which other test processes' windows on the shared display can cause.
    if (juce::JUCEApplicationBase::createInstance == nullptr)
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
