// This executable replaces the C allocator and the global operator new, so that it can count every heap
// allocation and release made on a thread while that thread is being watched.
#include "tests/processor/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace
{
thread_local bool watched = false;
std::atomic<int> heapCalls{0};

void noteHeapCall()
{
    if (watched)
        ++heapCalls;
}

void* allocate(size_t size)
{
    noteHeapCall();
    return __libc_malloc(size == 0 ? 1 : size);
}

void* allocateAligned(size_t alignment, size_t size)
{
    noteHeapCall();
    return __libc_memalign(alignment, size == 0 ? 1 : size);
}

void release(void* p)
{
    if (p != nullptr)
        noteHeapCall();
    __libc_free(p);
}
} // namespace

extern "C"
{
    void* malloc(size_t size)
    {
        return allocate(size);
    }
    void free(void* p)
    {
        release(p);
    }
    void* calloc(size_t count, size_t size)
    {
        noteHeapCall();
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, size_t size)
    {
        noteHeapCall();
        return __libc_realloc(p, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        return allocateAligned(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        return allocateAligned(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        *out = allocateAligned(alignment, size);
        return *out != nullptr ? 0 : ENOMEM;
    }
}

void* operator new(size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(size_t size, std::align_val_t a)
{
    if (void* p = allocateAligned((size_t)a, size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t a)
{
    return operator new(size, a);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    release(p);
}

namespace
{
template <typename Function>
int heapCallsDuring(Function&& f)
{
    heapCalls = 0;
    watched = true;
    f();
    watched = false;
    return heapCalls.load();
}

TEST(ZoltaRealtime, TheCounterSeesNewAndMalloc)
{
    EXPECT_EQ(heapCallsDuring([] { delete new int(1); }), 2);
    EXPECT_EQ(heapCallsDuring([] { std::free(std::malloc(16)); }), 2);
    EXPECT_EQ(heapCallsDuring([] { juce::MidiBuffer().addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0); }),
              2);
}

// Notes, every controller the engine knows, the pitch wheel, pad moves, parameter changes, bypassed
// blocks and blocks of any length: after the first block nothing touches the heap. Stop requests and the
// on-screen keyboard are left out: the keyboard state queues their note events in a buffer of its own,
// which may grow.
TEST(ZoltaRealtime, ProcessBlockNeverTouchesTheHeapAfterTheFirstBlock)
{
    ProcessorHarness h;
    auto& p = h.processor;
    juce::Random random(7);
    const int controllers[] = {1, 5, 7, 12, 13, 64, 120, 123, 2, 74};
    h.buffer.setSize(2, 1024);
    float loudest = 0.0f;

    for (int block = 0; block < 400; ++block)
    {
        const int numSamples = block % 17 == 5 ? 0 : 1 + random.nextInt(1024);
        for (int e = random.nextInt(12); e > 0; --e)
        {
            const int at = random.nextInt(numSamples + 1);
            const int channel = 1 + random.nextInt(16);
            switch (random.nextInt(5))
            {
            case 0:
                h.midi.addEvent(
                    juce::MidiMessage::noteOn(channel, random.nextInt(128), (juce::uint8)random.nextInt(128)),
                    at);
                break;
            case 1:
                h.midi.addEvent(juce::MidiMessage::noteOff(channel, random.nextInt(128)), at);
                break;
            case 2:
                h.midi.addEvent(juce::MidiMessage::pitchWheel(channel, random.nextInt(16384)), at);
                break;
            default:
                h.midi.addEvent(juce::MidiMessage::controllerEvent(channel, controllers[random.nextInt(10)],
                                                                   random.nextInt(128)),
                                at);
                break;
            }
        }
        if (block % 7 == 0)
        {
            p.padNote = 36.0f + 60.0f * random.nextFloat();
            p.padVowel = random.nextFloat();
            p.padActive = random.nextBool();
        }
        if (block % 11 == 0)
            p.parameters.getParameter(block % 2 == 0 ? "vowel" : "insect")
                ->setValueNotifyingHost(random.nextFloat());
        h.buffer.setSize(2, numSamples, false, false, true);

        const bool bypassed = block % 13 == 3;
        const int calls = heapCallsDuring(
            [&]
            {
                if (bypassed)
                    p.processBlockBypassed(h.buffer, h.midi);
                else
                    p.processBlock(h.buffer, h.midi);
            });
        if (block > 0)
        {
            ASSERT_EQ(calls, 0) << "block " << block << ", " << numSamples << " samples";
        }
        loudest = std::max(loudest, p.outputPeak.load());
    }
    EXPECT_GT(loudest, 0.1f) << "the blocks played nothing";
}
} // namespace
