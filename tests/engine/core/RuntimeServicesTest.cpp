/*
 * Checks how a runtime keeps one service per type, made on demand or attached from outside, and in
 * which order it lets them go. The test services and components write a line to a shared journal
 * as they are destroyed, so a test ends the runtime's scope and then compares the journal with the
 * expected order. A shared counter tells whether each counted service made was also destroyed.
 * Both are globals because they must be readable after the runtime is gone, and the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace lurch::engine::core;

namespace {

std::vector<std::string> journal;
// Goes up in the constructor of Service and down in its destructor, so 0 at the end of a test
// means that no Service leaked.
int alive = 0;

// A service that notes its end and which of the others it still finds then; one that asks for
// E on its way out stands for a destructor that reaches for a service nobody made yet.
template <char NAME, bool ASKS_FOR_E = false> struct Service {
    explicit Service(Runtime& r) : runtime(r) { ++alive; }
    // Defined further down because its body names A to F, and those aliases need the template
    // declared first.
    ~Service();
    // The destructor looks through this reference, so a Service must die while its runtime can
    // still be asked for services.
    Runtime& runtime;
    std::vector<std::string> heard;
};

using A = Service<'A'>;
using B = Service<'B'>;
using C = Service<'C'>;
using D = Service<'D'>;
using E = Service<'E'>;
using F = Service<'F', true>;

template <class T> std::unique_ptr<T> Make(Runtime& r) { return std::make_unique<T>(r); }

// Writes one line such as "C sees A D F". The dying service is missing from its own line, so an
// owned service has left its slot by the time its destructor runs.
template <char NAME, bool ASKS_FOR_E> Service<NAME, ASKS_FOR_E>::~Service() {
    std::string line = std::string(1, NAME) + " sees";
    const RuntimeServices& s = runtime.Services();
    // The first element spells out std::pair to fix the list's type; the braced ones after it
    // convert to that type.
    for (auto [name, found] : {std::pair{'A', s.Find<A>() != nullptr}, {'B', s.Find<B>() != nullptr},
                               {'C', s.Find<C>() != nullptr}, {'D', s.Find<D>() != nullptr},
                               {'E', s.Find<E>() != nullptr}, {'F', s.Find<F>() != nullptr}})
        if (found) line += std::string(" ") + name;
    journal.push_back(line);
    // Comes after the line is written, so F's line cannot list E, and E's own line follows F's in
    // the journal.
    if (ASKS_FOR_E) runtime.Services().GetOrAdd<E>([this] { return Make<E>(runtime); });
    --alive;
}

// Stands for a module's service that drives a stage hook.
struct Mixer {
    // The guard sets the flag when the hook is dropped, so the text written here tells which of
    // the two went first.
    ~Mixer() {
        journal.push_back(hookDropped ? "mixer destroyed after its hook" : "mixer destroyed while its hook lives");
    }
    std::vector<std::string> played;
    bool hookDropped = false;
};

// Owned by the hook: tells the mixer when the runtime drops it.
struct HookGuard {
    explicit HookGuard(Mixer* m) : mixer(m) {}
    // A copy would set hookDropped when it died, although the hook itself still lived.
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    // Writes into the mixer, so the mixer has to outlive the hook that holds this guard.
    ~HookGuard() { mixer->hookDropped = true; }
    Mixer* mixer;
};

// The first call makes the mixer and adds its hook in the same step; later calls find the mixer
// and add no second hook.
Mixer& MixerFor(Runtime& runtime) {
    return runtime.Services().GetOrAdd<Mixer>([&] {
        auto mixer = std::make_unique<Mixer>();
        // Shared, so copies of the hook hold one guard between them and the flag is set when the
        // last copy goes. The raw mixer pointer stays good because returning the unique_ptr moves
        // the ownership, not the Mixer.
        auto guard = std::make_shared<HookGuard>(mixer.get());
        runtime.AddStageHook(FrameStage::Render, [guard] { guard->mixer->played.push_back("mix"); });
        return mixer;
    });
}

// Uses the mixer to its very end, as a sound source does.
class Source : public Component {
public:
    void Awake() override {
        // Kept as a copy so that Note can use it in the destructor without going back to the scene
        // object.
        name = GetSceneObject().Name();
        MixerFor(GetRuntime()).played.push_back(name + " awake");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    ~Source() override { Note("destructor"); }
    void Note(const std::string& when) {
        // Uses Find and not MixerFor, since making a new mixer here would hide that the old one
        // had gone.
        Mixer* mixer = GetRuntime().Services().Find<Mixer>();
        journal.push_back(name + " " + when + (mixer ? " finds the mixer" : " finds no mixer"));
        if (mixer) mixer->played.push_back(when);
    }
    std::string name;
};

// Asks for a service nobody made yet while it is destroyed.
class LateUser : public Component {
public:
    // Makes D while the runtime is being torn down, so the store must accept a new service that
    // late and still destroy it.
    void OnDestroy() override { GetRuntime().Services().GetOrAdd<D>([this] { return Make<D>(GetRuntime()); }); }
};

class RuntimeServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        alive = 0;
    }
};

TEST_F(RuntimeServicesTest, OneSlotPerTypeOwnedOrAttached) {
    Runtime runtime;
    RuntimeServices& services = runtime.Services();
    EXPECT_EQ(services.Find<A>(), nullptr);

    int made = 0;
    auto makeA = [&] {
        ++made;
        return Make<A>(runtime);
    };
    A& a = services.GetOrAdd<A>(makeA);
    EXPECT_EQ(&services.GetOrAdd<A>(makeA), &a);
    EXPECT_EQ(made, 1) << "the second ask finds the first";
    EXPECT_EQ(services.Find<A>(), &a);
    EXPECT_EQ(static_cast<const Runtime&>(runtime).Services().Find<A>(), &a);
    EXPECT_EQ(services.Find<B>(), nullptr) << "types do not share a slot";

    // Declared after the runtime, so they are destroyed before it, as their destructors look
    // through it.
    B first(runtime), second(runtime);
    EXPECT_TRUE(services.Attach<B>(first));
    EXPECT_FALSE(services.Attach<B>(second)) << "the slot is taken";
    EXPECT_FALSE(services.Attach<B>(first));
    EXPECT_EQ(services.Find<B>(), &first);
    EXPECT_FALSE(services.Detach<B>(second)) << "an idle second one leaves the first in place";
    EXPECT_EQ(services.Find<B>(), &first);
    // The factory is not run for a filled slot, whether the service in it is owned or attached.
    EXPECT_EQ(&services.GetOrAdd<B>([&] { return Make<B>(runtime); }), &first) << "an attached one is returned";
    EXPECT_TRUE(services.Detach<B>(first));
    EXPECT_EQ(services.Find<B>(), nullptr);
    EXPECT_FALSE(services.Detach<B>(first));
    EXPECT_TRUE(services.Attach<B>(second)) << "the slot is free again";
    EXPECT_EQ(services.Find<B>(), &second);
    // Detached before second leaves scope, so the store does not keep a pointer to a dead object.
    EXPECT_TRUE(services.Detach<B>(second));

    A stranger(runtime);
    EXPECT_FALSE(services.Attach<A>(stranger)) << "an owned service holds its slot";
    EXPECT_EQ(services.Find<A>(), &a);
}

TEST_F(RuntimeServicesTest, OwnedServicesOutliveEveryComponentAndTheirHooks) {
    std::vector<std::string> played;
    {
        Runtime runtime;
        SceneObject& parent = runtime.CreateObject("parent");
        parent.AddComponent<Source>();
        runtime.CreateObject("child", &parent.GetTransform()).AddComponent<Source>();
        runtime.CreateObject("late").AddComponent<LateUser>();
        Mixer* mixer = runtime.Services().Find<Mixer>();
        ASSERT_NE(mixer, nullptr) << "made by the first source";
        runtime.Frame(0.1);
        // Copied because the mixer dies with the runtime at the closing brace. The copy also
        // leaves out what the sources add during teardown.
        played = mixer->played;
        journal.clear();
    }
    // OnDestroy goes from parent to child, the destructors from child to parent. D was made after
    // the mixer and so goes before it.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "parent OnDestroy finds the mixer",
                           "child OnDestroy finds the mixer",
                           "child destructor finds the mixer",
                           "parent destructor finds the mixer",
                           "D sees",
                           "mixer destroyed after its hook",
                       }));
    // Two sources asked for the mixer but one frame gives a single "mix", because the hook was
    // added once.
    EXPECT_EQ(played, (std::vector<std::string>{"parent awake", "child awake", "mix"}));
    EXPECT_EQ(alive, 0) << "the service made during teardown went too";
}

TEST_F(RuntimeServicesTest, OwnedServicesGoNewestFirst) {
    {
        Runtime runtime;
        RuntimeServices& services = runtime.Services();
        services.GetOrAdd<A>([&] { return Make<A>(runtime); });
        services.GetOrAdd<F>([&] { return Make<F>(runtime); });
        // C takes its slot when its factory returns, after D has taken one. The order of age is A,
        // F, D, C, and teardown runs it backwards.
        C& c = services.GetOrAdd<C>([&] {
            // A service C depends on is made first, so it goes after C.
            services.GetOrAdd<D>([&] { return Make<D>(runtime); });
            return Make<C>(runtime);
        });
        EXPECT_EQ(services.Find<C>(), &c);
        EXPECT_EQ(alive, 4);
        journal.clear();
    }
    // While F is destroyed only A is left. F then adds E, which is newer than A, so E goes next
    // and A last.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "C sees A D F",
                           "D sees A F",
                           "F sees A",
                           "E sees A", // made by F's destructor, taken next
                           "A sees",
                       }));
    EXPECT_EQ(alive, 0);
}

// The optional reuses its storage, so anything remembered by the runtime's address outside the
// runtime would show up in a later round.
TEST_F(RuntimeServicesTest, ARuntimeAtARecycledAddressStartsWithNone) {
    std::optional<Runtime> runtime;
    const Runtime* address = nullptr;
    for (int round = 0; round < 5; ++round) {
        runtime.emplace();
        if (round == 0) address = &*runtime;
        ASSERT_EQ(&*runtime, address) << "the same storage each round";
        RuntimeServices& services = runtime->Services();
        EXPECT_EQ(services.Find<Mixer>(), nullptr) << "round " << round;
        EXPECT_EQ(services.Find<B>(), nullptr) << "round " << round;

        Mixer& mixer = MixerFor(*runtime);
        EXPECT_TRUE(mixer.played.empty()) << "round " << round;
        {
            // Destroyed at the inner brace, before the runtime. In rounds 1 and 3 it is still
            // attached then, so the store is left with a pointer it must not follow or delete on
            // reset.
            B attached(*runtime);
            EXPECT_TRUE(services.Attach<B>(attached)) << "round " << round;
            runtime->Frame(0.1);
            EXPECT_EQ(mixer.played, std::vector<std::string>{"mix"}) << "one hook, this runtime's";
            // Some rounds forget to detach: the next runtime still must not see it.
            if (round % 2 == 0) {
                EXPECT_TRUE(services.Detach<B>(attached));
            }
        }
        runtime.reset();
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
