/*
 * Pins down the delivery rules of the event bus: order within a cascade, the EventProcessed after
 * each event, Last, listener identity, changes to the listeners during a delivery, and exceptions.
 * Listeners are registered per event class and outlive a test case unless removed, so the cases
 * take off what they put on. For order, the Recorder listeners and Record write to one shared
 * list, which Listening clears at the start of a case.
 */
#include <doctest/doctest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/core/events/Event.h"

using Nimbo::EventProcessed;
using Nimbo::EventPtr;

namespace {

// One list for events and their EventProcessed alike, so that their relative order can be
// compared.
std::vector<std::string> delivered;

// EventProcessed is written with the class of its inner event, since its own name would not tell
// which event has finished.
std::string Describe(const Nimbo::Internal::AbstractEvent& e) {
    if (auto* p = dynamic_cast<const EventProcessed*>(&e))
        return std::string("EventProcessed(") + p->InnerEvent->ClassInfo().name + ")";
    return e.ClassInfo().name;
}

// Test events of their own, so these cases do not disturb the game's catalogue.
#define TEST_EVENT(Name)                                                                                     \
    class Name : public Nimbo::Event<Name> {                                                                 \
    public:                                                                                                  \
        static constexpr const char* ClassName = #Name;                                                      \
        Name(int v = 0) : value(v) {}                                                                        \
        int value;                                                                                           \
    };
// The default value lets a case call Raise() with no argument when the number does not matter.
TEST_EVENT(EvA)
TEST_EVENT(EvB)
TEST_EVENT(EvC)
TEST_EVENT(EvX)
#undef TEST_EVENT

void Record(const EventProcessed& e) {
    delivered.push_back(Describe(e));
}

// OnA raises B and OnB raises C, so one EvA sets off a cascade of three. OnX stores values and
// stays out of the shared list.
struct Recorder {
    std::vector<int> seen;
    void OnA(const EvA&) {
        delivered.push_back("A");
        EvB::Raise();
    }
    void OnB(const EvB&) {
        delivered.push_back("B");
        EvC::Raise();
    }
    void OnC(const EvC&) { delivered.push_back("C"); }
    void OnX(const EvX& e) { seen.push_back(e.value); }
};

// Keeps a bare address for comparing identity. It does not own the event, so the test must hold
// the event itself while it compares.
struct InnerWatch {
    static inline const Nimbo::Internal::AbstractEvent* seen = nullptr;
    static void On(const EventProcessed& p) { seen = p.InnerEvent.get(); }
};

struct Bad {
    static void Throw(const EvX&) { throw std::runtime_error("listener broke"); }
};

// Ties Record to a scope: the destructor unregisters it however the case ends, so later cases do
// not write to the list.
struct Listening {
    Recorder r;
    Listening() {
        delivered.clear();
        EventProcessed::AddListener<&Record>();
    }
    ~Listening() { EventProcessed::RemoveListener<&Record>(); }
};

} // namespace

TEST_CASE("a cascade is delivered in order, each raised-in-delivery event followed by its EventProcessed") {
    Listening l;
    EvA::AddListener<&Recorder::OnA>(&l.r);
    EvB::AddListener<&Recorder::OnB>(&l.r);
    EvC::AddListener<&Recorder::OnC>(&l.r);
    EvA::Raise();
    // B is delivered once the listener of A has returned, and C likewise after B. B and C are each
    // followed directly by their EventProcessed, while that of the outermost event, A, waits until
    // the whole cascade is done.
    CHECK(delivered == std::vector<std::string>{"A", "B", "EventProcessed(EvB)", "C", "EventProcessed(EvC)",
                                                "EventProcessed(EvA)"});
    EvA::RemoveListener<&Recorder::OnA>(&l.r);
    EvB::RemoveListener<&Recorder::OnB>(&l.r);
    EvC::RemoveListener<&Recorder::OnC>(&l.r);
}

TEST_CASE("Last, EventProcessed's inner event and a class with no listener") {
    Listening l;
    struct Checker {
        bool sawItselfAsLast = false;
        // Comparing addresses shows two things: Last is set before this listener runs, and it
        // holds the same object rather than a copy.
        void OnX(const EvX& e) { sawItselfAsLast = EvX::Last().get() == &e; }
    } checker;
    auto e = Nimbo::New<EvX>(7);
    const Nimbo::Internal::AbstractEvent* inner = nullptr;
    EventProcessed::AddListener<&InnerWatch::On>();
    EvC::Invoke(Nimbo::New<EvC>(1)); // only the permanent Last listener
    CHECK(EvC::Last()->value == 1);
    EvX::AddListener<&Checker::OnX>(&checker);
    EvX::Invoke(e);
    // The watch also saw the EventProcessed of EvC, so it is read after the second Invoke, which
    // overwrote that address.
    inner = InnerWatch::seen;
    CHECK(checker.sawItselfAsLast);
    CHECK(inner == e.get());
    CHECK(delivered == std::vector<std::string>{"EventProcessed(EvC)", "EventProcessed(EvX)"});
    EvX::RemoveListener<&Checker::OnX>(&checker);
    EventProcessed::RemoveListener<&InnerWatch::On>();
}

TEST_CASE("listener identity: twice added is twice called, one removal leaves one") {
    Recorder r;
    EvX::AddListener<&Recorder::OnX>(&r);
    EvX::AddListener<&Recorder::OnX>(&r);
    EvX::Raise(1);
    // Registrations are counted, not merged: value 1 is heard twice, value 2 once after this
    // removal, and value 3 not at all.
    EvX::RemoveListener<&Recorder::OnX>(&r);
    EvX::Raise(2);
    EvX::RemoveListener<&Recorder::OnX>(&r);
    EvX::RemoveListener<&Recorder::OnX>(&r); // not registered: harmless
    EvX::Raise(3);
    CHECK(r.seen == std::vector<int>{1, 1, 2});
}

TEST_CASE(
    "changes during a delivery: a removed listener still hears the current event, an added one the next") {
    struct Cast {
        std::vector<std::string>* log;
        Cast* victim = nullptr;
        bool addedLate = false;
        void First(const EvX& e) {
            log->push_back("first " + std::to_string(e.value));
            // Runs again for event 2, when Second is already gone; removing a listener that is not
            // registered has no effect.
            if (victim) EvX::RemoveListener<&Cast::Second>(victim);
            // First hears event 2 as well. Without this condition it would raise another event on
            // each delivery and the queue would never empty.
            if (e.value == 1) {
                EvX::AddListener<&Cast::Late>(this);
                EvX::Raise(2); // a second X from a listener of X: delivered after this one
            }
        }
        void Second(const EvX& e) { log->push_back("second " + std::to_string(e.value)); }
        void Late(const EvX& e) { log->push_back("late " + std::to_string(e.value)); }
    };
    std::vector<std::string> log;
    Cast a{&log}, b{&log};
    a.victim = &b;
    EvX::AddListener<&Cast::First>(&a);
    EvX::AddListener<&Cast::Second>(&b);
    EvX::Raise(1);
    // Second is removed during event 1 but still hears it, and misses event 2. Late is added
    // during event 1 and hears only event 2, after First, because it was registered later.
    CHECK(log == std::vector<std::string>{"first 1", "second 1", "first 2", "late 2"});
    CHECK(EvX::Last()->value == 2);
    EvX::RemoveListener<&Cast::First>(&a);
    EvX::RemoveListener<&Cast::Late>(&a);
}

TEST_CASE("a listener registered after the raise but before the delivery receives the event") {
    struct Late {
        Recorder* target;
        void OnA(const EvA&) {
            EvB::Raise();
            // The listeners are looked up when B is delivered and not when it is raised, so this
            // registration is still in time.
            EvB::AddListener<&Late::OnB>(this); // B is queued, not yet delivered
        }
        void OnB(const EvB&) { ++heard; }
        int heard = 0;
    } late;
    EvA::AddListener<&Late::OnA>(&late);
    EvA::Raise();
    CHECK(late.heard == 1);
    // The object is a local variable and the bus holds its address, so both registrations must go
    // before it does.
    EvA::RemoveListener<&Late::OnA>(&late);
    EvB::RemoveListener<&Late::OnB>(&late);
}

TEST_CASE("a throwing listener is logged with its event class and the queue moves on") {
    Recorder r;
    // Registered ahead of the recorder, so that the exception comes first and the recorder shows
    // whether later listeners are still called.
    EvX::AddListener<&Bad::Throw>();
    EvX::AddListener<&Recorder::OnX>(&r);
    engine::LogCapture log;
    EvX::Raise(5);
    EvX::Raise(6);
    CHECK(log.Contains(engine::LogLevel::Error, "[EventQueue] a listener of EvX failed: listener broke"));
    CHECK(r.seen == std::vector<int>{5, 6});
    // Both events were taken off the queue in spite of the exceptions; a leftover would be
    // delivered in a later case.
    CHECK(Nimbo::Internal::EventQueue::IsEmpty());
    EvX::RemoveListener<&Bad::Throw>();
    EvX::RemoveListener<&Recorder::OnX>(&r);
}
