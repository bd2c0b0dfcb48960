#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Tests run on the main thread, which is JUCE's message thread here, as in JUCE's own test runner.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
