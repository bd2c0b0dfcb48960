// Loads the built bundle from disk as a host does: through its factory, and through JUCE's own VST3 host.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/vsttypes.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

// JUCE's Linux message loop step; the tests run without modal loops.
namespace juce
{
// Declared by hand, so the signature has to stay the same as JUCE's own definition or the test
// will not link.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
juce::File bundle()
{
    // The path is compiled in through a macro, so a bundle that moves needs the test rebuilt.
    return juce::File(ZOLTA_VST3_BUNDLE);
}

// JUCE's Windows host loads the module file inside the bundle; its Linux host takes the bundle itself.
#if JUCE_WINDOWS
const char* const modulePath = "Contents/x86_64-win/Brumex Zolta.vst3";
juce::File pluginFile()
{
    return bundle().getChildFile(modulePath);
}
#else
// The factory test opens this module directly on either platform, so both paths must follow the
// product's file name.
const char* const modulePath = "Contents/x86_64-linux/Brumex Zolta.so";
juce::File pluginFile()
{
    return bundle();
}
#endif

juce::PluginDescription findPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, pluginFile().getFullPathName());
    // Anything but exactly one plug-in yields an empty description, which makes the callers fail
    // on their own checks instead of reading a missing entry.
    return found.size() == 1 ? *found[0] : juce::PluginDescription{};
}

std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::AudioPluginFormatManager formats;
    // The manager takes ownership of the format, so nothing here deletes it.
    formats.addFormat(new juce::VST3PluginFormat());
    juce::String error;
    auto instance = formats.createPluginInstance(findPlugin(), 48000.0, 512, error);
    // A fatal assertion cannot be used in a function that returns a value, so this records the
    // host's error text and the callers test for null before going on.
    EXPECT_NE(instance, nullptr) << error;
    return instance;
}

TEST(ZoltaBundle, FactoryPresentsTheInstrumentsIdentity)
{
    juce::DynamicLibrary library;
    ASSERT_TRUE(library.open(bundle().getChildFile(modulePath).getFullPathName()));
#if JUCE_WINDOWS
    auto entry = (bool (*)())library.getFunction("InitDll");
    auto moduleExit = (bool (*)())library.getFunction("ExitDll");
#else
    auto entry = (bool (*)(void*))library.getFunction("ModuleEntry");
    auto moduleExit = (bool (*)())library.getFunction("ModuleExit");
#endif
    auto getFactory = (GetFactoryProc)library.getFunction("GetPluginFactory");
    // The three entry points are checked together before the first call, since a missing export
    // comes back as a null pointer.
    ASSERT_TRUE(entry != nullptr && moduleExit != nullptr && getFactory != nullptr);
#if JUCE_WINDOWS
    ASSERT_TRUE(entry());
#else
    // On Linux the module's entry function is given the handle of the loaded library, and it has
    // to run before the factory is requested.
    ASSERT_TRUE(entry(library.getNativeHandle()));
#endif

    Steinberg::IPluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    Steinberg::PFactoryInfo info;
    ASSERT_EQ(factory->getFactoryInfo(&info), Steinberg::kResultOk);
    EXPECT_STREQ(info.vendor, "Quorix Company");
    EXPECT_STREQ(info.url, ZOLTA_WEBSITE);
    EXPECT_STREQ(info.email, "");
    EXPECT_EQ(info.flags, 16);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // A successful query adds a reference of its own, so factory2 is released separately from
    // factory below.
    ASSERT_EQ(factory->queryInterface(Steinberg::IPluginFactory2_iid, (void**)&factory2),
              Steinberg::kResultOk);
    struct Class
    {
        const char* category;
        Steinberg::TUID cid;
    };
    // Hosts use these ids to find the plug-in again in saved projects, so changing one would
    // orphan existing sessions. The order matters too: the processor class is expected at index 0
    // and the controller at index 1.
    const Class expected[] = {
        {"Audio Module Class", INLINE_UID(0xABCDEF01, 0x9182FAEB, 0x51756F72, 0x4272785A)},
        {"Component Controller Class", INLINE_UID(0xABCDEF01, 0x1234ABCD, 0x51756F72, 0x4272785A)},
    };
    ASSERT_EQ(factory2->countClasses(), 2);
    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo2 c;
        ASSERT_EQ(factory2->getClassInfo2(i, &c), Steinberg::kResultOk);
        EXPECT_STREQ(c.category, expected[i].category);
        // An id is 16 raw bytes that may contain zeros, so it is compared as memory and not as a
        // string.
        EXPECT_EQ(std::memcmp(c.cid, expected[i].cid, sizeof(c.cid)), 0) << c.category;
        EXPECT_STREQ(c.name, "Brumex Zolta");
        EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
        EXPECT_EQ(c.classFlags, 2u);
        EXPECT_STREQ(c.subCategories, "Instrument|Synth");
        EXPECT_STREQ(c.vendor, "Quorix Company");
        EXPECT_STREQ(c.version, "0.1.7");
        EXPECT_STREQ(c.sdkVersion, kVstVersionString);
    }
    // Both references go before the module shuts down, and the library itself is unloaded last,
    // when the local variable leaves scope.
    factory2->release();
    factory->release();
    moduleExit();
}

TEST(ZoltaBundle, JuceHostFindsAnInstrumentWithMidiInput)
{
    const auto d = findPlugin();
    EXPECT_EQ(d.name, "Brumex Zolta");
    EXPECT_EQ(d.manufacturerName, "Quorix Company");
    EXPECT_EQ(d.version, "0.1.7");
    EXPECT_EQ(d.pluginFormatName, "VST3");
    EXPECT_EQ(d.category, "Instrument|Synth");
    EXPECT_TRUE(d.isInstrument);
    EXPECT_EQ(d.numInputChannels, 0);
    EXPECT_EQ(d.numOutputChannels, 2);

    // The description above comes from scanning; MIDI, tail length and bus layout are asked of a
    // live instance.
    auto instance = load();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->acceptsMidi());
    EXPECT_FALSE(instance->producesMidi());
    EXPECT_EQ(instance->getTailLengthSeconds(), 90.0);
    EXPECT_EQ(instance->getBusCount(true), 0);
    ASSERT_EQ(instance->getBusCount(false), 1);
    EXPECT_EQ(instance->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(instance->getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST(ZoltaBundle, ExposesTheElevenParametersWithTheirRangesAndDefaults)
{
    struct Case
    {
        const char* name;
        float minimum, maximum, defaultValue;
    };
    // The order is part of the check, since row i is compared with parameter i. The state test
    // below sets its values by the same positions.
    const Case cases[] = {
        {"Insect", 0, 15, 0},          {"vowel", 0, 1, 0.45f},        {"voice", 0, 1, 0.5f},
        {"glide", 0, 2, 0.08f},        {"vibrato", 0, 1, 0.08f},      {"delay", 0, 1, 0.25f},
        {"time", 0.02f, 1.5f, 0.32f},  {"feedback", 0, 0.85f, 0.35f}, {"attack", 0.002f, 1, 0.012f},
        {"release", 0.005f, 3, 0.12f}, {"volume", 0, 1, 0.65f},
    };
    auto instance = load();
    ASSERT_NE(instance, nullptr);
    const auto& all = instance->getParameters();
    for (int i = 0; i < 11; ++i)
    {
        const auto& c = cases[i];
        ASSERT_LT(i, all.size());
        auto* p = all[i];
        EXPECT_EQ(p->getName(100), c.name);
        EXPECT_TRUE(p->isAutomatable()) << c.name;
        // The insect is a whole number and is shown without decimals, the others with three, so
        // the default time must read 0.320.
        const int decimals = i == 0 ? 0 : 3;
        EXPECT_EQ(p->getText(0.0f, 100), juce::String(c.minimum, decimals)) << c.name;
        EXPECT_EQ(p->getText(1.0f, 100), juce::String(c.maximum, decimals)) << c.name;
        EXPECT_EQ(p->getText(p->getDefaultValue(), 100), juce::String(c.defaultValue, decimals)) << c.name;
        // The expected value assumes a straight-line mapping from range to 0..1: for time, (0.32 -
        // 0.02) / (1.5 - 0.02) is about 0.203. A skewed range would fail here even if the texts
        // matched.
        EXPECT_NEAR(p->getDefaultValue(), (c.defaultValue - c.minimum) / (c.maximum - c.minimum), 1e-6f)
            << c.name;
    }
    // The bypass switch follows the eleven parameters. If it is missing, the empty string makes
    // the comparison fail without indexing past the end.
    EXPECT_EQ(instance->getParameters().size() > 11 ? all[11]->getName(100) : juce::String(), "Bypass");
    EXPECT_NE(instance->getBypassParameter(), nullptr);
}

// Returns the highest absolute sample over both channels and all blocks. The MIDI is the
// function's own copy and is heard in the first block alone, so event positions count from the
// start of that block.
float renderBlocks(juce::AudioPluginInstance& instance, juce::MidiBuffer midi, int blocks)
{
    juce::AudioBuffer<float> buffer(2, 512);
    float peak = 0.0f;
    for (int b = 0; b < blocks; ++b)
    {
        // The buffer still holds the previous block's output, which must not be passed back in.
        buffer.clear();
        instance.processBlock(buffer, midi);
        midi.clear();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
            {
                const float x = buffer.getSample(ch, i);
                EXPECT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f) << x;
                peak = std::max(peak, std::abs(x));
            }
    }
    return peak;
}

TEST(ZoltaBundle, PlaysANoteAndFallsSilentAfterAllSoundOff)
{
    auto instance = load();
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(48000.0, 512);

    juce::MidiBuffer noteOn;
    // Velocity 110 of 127 is about 0.87. The note starts 100 samples into the first block, and
    // twenty blocks of 512 last about 0.21 s, enough for the attack to build up.
    noteOn.addEvent(juce::MidiMessage::noteOn(1, 69, (juce::uint8)110), 100);
    EXPECT_GT(renderBlocks(*instance, noteOn, 20), 0.1f);

    juce::MidiBuffer stop;
    stop.addEvent(juce::MidiMessage::allSoundOff(1), 0);
    // This block delivers the message and its peak is ignored; silence is judged on the ten blocks
    // after it.
    renderBlocks(*instance, stop, 1);
    // The DC blocker still settles after the voice and the echo lines are cleared.
    EXPECT_LT(renderBlocks(*instance, {}, 10), 1e-3f);
    instance->releaseResources();
}

TEST(ZoltaBundle, StateSavedFromOneInstanceRestoresInAnother)
{
    auto source = load();
    auto target = load();
    ASSERT_TRUE(source != nullptr && target != nullptr);
    // Each value differs from that parameter's default, so a target that ignored the state would
    // fail for every one of them. The insect's 0.4 lands exactly on 6 of 15.
    const float normalised[] = {0.4f, 0.9f, 0.1f, 0.75f, 0.6f, 0.3f, 0.8f, 0.2f, 0.5f, 0.95f, 0.35f};
    for (int i = 0; i < 11; ++i)
        source->getParameters()[i]->setValueNotifyingHost(normalised[i]);

    juce::MemoryBlock state;
    source->getStateInformation(state);
    target->setStateInformation(state.getData(), (int)state.getSize());
    for (int i = 0; i < 11; ++i)
    {
        auto* from = source->getParameters()[i];
        auto* to = target->getParameters()[i];
        EXPECT_EQ(to->getText(to->getValue(), 100), from->getText(from->getValue(), 100))
            << from->getName(100);
        // The texts catch a wrong displayed value, and this margin allows for rounding when the
        // state is stored and read back.
        EXPECT_NEAR(to->getValue(), from->getValue(), 1e-3f) << from->getName(100);
    }

    // Inside the host's record, the component's data begins with the processor's own blob.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int)state.getSize());
    ASSERT_NE(xml, nullptr);
    juce::MemoryBlock component;
    ASSERT_TRUE(component.fromBase64Encoding(xml->getChildByName("IComponent")->getAllSubText()));
    // The length field occupies bytes 4 to 7, so the size is checked before it is read.
    ASSERT_GT(component.getSize(), 9u);
    // JUCE writes a 4-byte marker, a 4-byte little-endian text length, the XML text and a closing
    // zero byte, which makes the blob length + 9 bytes long. The component's data may go on after
    // it, so only that much is parsed.
    const auto length = juce::ByteOrder::littleEndianInt(static_cast<const char*>(component.getData()) + 4);
    ASSERT_LE(length + 9, component.getSize());
    const auto blob = juce::AudioProcessor::getXmlFromBinary(component.getData(), (int)length + 9);
    ASSERT_NE(blob, nullptr);
    // The tag and the parameter id are written into users' saved sessions, so renaming either
    // changes the stored format.
    EXPECT_EQ(blob->getTagName(), "BrumexZolta");
    EXPECT_NE(blob->getChildByAttribute("id", "volume"), nullptr);
}
// The host asks the plug-in's controller for its view, which builds the editor, and closes it again.
TEST(ZoltaBundle, HostOpensTheEditor)
{
    auto instance = load();
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->hasEditor());
    // The caller owns the returned editor. It is declared after the instance, so it is destroyed
    // first even when an assertion leaves the test early.
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    // The editor sizes itself for the display, within its resize limits.
    EXPECT_GE(editor->getWidth(), 320);
    EXPECT_LE(editor->getWidth(), 1370);
    EXPECT_GE(editor->getHeight(), 300);
    EXPECT_LE(editor->getHeight(), 1400);

    // In a window of its own on the desktop, as a host shows it; the plug-in's view is embedded in it.
    editor->setOpaque(true);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    const auto end = juce::Time::getMillisecondCounter() + 300;
    // No message loop is running, so the test pumps the queue itself for 300 ms to let the window
    // appear. The call returns false when nothing is waiting, and the short sleep then keeps the
    // loop from spinning.
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    EXPECT_TRUE(editor->isOnDesktop());
    EXPECT_TRUE(editor->isShowing());
    // Messages are not dispatched during this sleep, so the window stays up but does not respond.
    // Without the variable the test goes straight on.
    if (const char* hold = std::getenv("ZOLTA_HOLD_EDITOR_MS"))
        juce::Thread::sleep(std::atoi(hold)); // lets a person take a screenshot of the display
    // The editor is closed while its instance is still alive, since it refers to the processor.
    editor.reset();
}
} // namespace
