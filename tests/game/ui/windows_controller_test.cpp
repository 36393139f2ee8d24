/*
 * Runs a real windows controller inside a faked game and checks how windows open, stack, queue,
 * lock, fade and close, then how the dialogs built on it behave. The fixture installs a factory
 * for the controller, makes the game, runs the load and parses window templates; tests then open
 * windows by type and move time on with Frames. Much of the outcome depends on the frame count:
 * closing marks a window at once, while the stack, the fades and the pending queue catch up in
 * later frames. Checks placed before and after a Frames call therefore test different states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/WorldComponents.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/util/FreeSpaceChecker.h"
#include "game/core/util/Utils.h"
#include "engine/ui/Text.h"
#include "game/core/BasePrefabs.h"
#include "game/ui/BasicButton.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/WindowsController.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using game::AbstractWindow;
using game::Game;
using game::InfoWindow;
using game::WindowsController;

namespace {

// Frames run after Make() so that loading finishes. The tests at the end that build their own game
// use a literal 150 and then assert IsLoaded, so a longer load means raising those numbers too.
constexpr int LOAD_FRAMES = 150;

// Two window types with table rows; their templates are parsed into the engine's cache
// under the rows' paths.
class TestWindow : public AbstractWindow {
public:
    // The same string has to appear in the component registration, as the component type in the
    // template JSON and as the last part of the template path "Windows/TestWindow".
    static constexpr std::string_view TYPE = "TestWindow";
    std::string_view TypeName() const override { return TYPE; }
};

// Registered in SetUp but given no template there: the animated-window test parses one for it with
// an Animator and timed states.
class DeadWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "DeadWindow";
    std::string_view TypeName() const override { return TYPE; }
};

class ComingSoonWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "ComingSoonWindow";
    std::string_view TypeName() const override { return TYPE; }
};

// Opened by type, without a table row.
class NoRowWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "NoRowWindow";
    std::string_view TypeName() const override { return TYPE; }
};

// Carries a settable offer, so one type covers a window with bank items and one without. The test
// fills the field from the opening initialiser, which runs before the open event reads it.
class ItemOfferWindow : public AbstractWindow, public game::IOfferWindow {
public:
    static constexpr std::string_view TYPE = "ItemOfferWindow";
    std::string_view TypeName() const override { return TYPE; }
    std::optional<std::vector<std::int32_t>> OfferBankItemIds() const override { return offer; }
    // nullopt stands for no offer and leaves the logged parameters without a "pos" entry.
    std::optional<std::vector<std::int32_t>> offer;
};

// Builds the smallest template a test window needs. For ("TestWindow", false) the result is an
// object named TestWindow with a RectTransform, a CanvasGroup and a TestWindow component whose
// animation_on_appear is false. The name doubles as the component type, so it must be registered
// before the JSON is parsed.
std::string WindowTemplate(std::string_view type, bool appear) {
    std::string json = R"({"name": ")" + std::string(type) +
                       R"(", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": ")" +
                       std::string(type) + R"(", "animation_on_appear": )" + (appear ? "true" : "false") + "}]";
    // A window that animates on appearing also gets a child named "Content"; one that does not has
    // no children at all.
    if (appear) json += R"(, "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}])";
    return json + "}";
}

class WindowsFixture : public ::testing::Test {
protected:
    // The order matters: component types are registered before any template naming them is parsed,
    // and the controller factory is set before Make(), after which Current() is expected to return
    // the controller.
    void SetUp() override {
        engine::ComponentRegistry::Register<TestWindow>("TestWindow");
        engine::ComponentRegistry::Register<ComingSoonWindow>("ComingSoonWindow");
        engine::ComponentRegistry::Register<DeadWindow>("DeadWindow");
        engine::ComponentRegistry::Register<NoRowWindow>("NoRowWindow");
        engine::ComponentRegistry::Register<ItemOfferWindow>("ItemOfferWindow");
        game.Services.Windows = [](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
            return std::make_unique<WindowsController>(holder);
        };
        Game::RegisterComponents();
        std::string canvasError;
        ASSERT_NE(game::test::MakeBootCanvas(game.Engine, &canvasError), nullptr) << canvasError;
        game.Make();
        // The load chain runs to its end here: its per-frame steps must not outlive the test.
        game.Frames(LOAD_FRAMES);
        std::string error;
        // The last part of the path matches the type name. Only these two templates are parsed for
        // all tests; a test that needs another window type parses its own or relies on the
        // template being absent.
        ASSERT_NE(game.Engine.ParseTemplate(WindowTemplate("TestWindow", false), "Windows/TestWindow", &error), nullptr)
            << error;
        ASSERT_NE(game.Engine.ParseTemplate(WindowTemplate("ComingSoonWindow", true), "Windows/ComingSoonWindow",
                                            &error),
                  nullptr)
            << error;
        windows = WindowsController::Current();
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(windows->Holder(), nullptr);
    }

    // Returns null when the controller refuses to open, which many tests use as their check. The
    // empty braces mean no initialiser.
    TestWindow* OpenTest(bool closeAllOther = false, bool minimize = false) {
        return windows->ScreenChange<TestWindow>(closeAllOther, {}, minimize);
    }

    game::test::GameFixture game;
    // Borrowed from the running game, which got the controller through the factory as a
    // unique_ptr; it must not be deleted here.
    WindowsController* windows = nullptr;
};

TEST_F(WindowsFixture, CreationLocksRefuseOpeningAndCloseAllUntilTheLastEntryGoes) {
    TestWindow* first = OpenTest();
    ASSERT_NE(first, nullptr);
    // Locks are kept as a list of entries and not as a set of keys: adding "A" twice stores two,
    // while the Once variant stores "B" a single time. The log line below therefore reads "A, A,
    // B".
    windows->AddNewWindowsCreationAvailableLock("A");
    windows->AddNewWindowsCreationAvailableLock("A");
    windows->AddNewWindowsCreationAvailableLockOnce("B");
    windows->AddNewWindowsCreationAvailableLockOnce("B");
    EXPECT_EQ(OpenTest(), nullptr);
    EXPECT_TRUE(game.Logged("New screen creation locked by keys: A, A, B"));
    // Under a lock the promise does not wait for the lock to go: it resolves immediately with
    // false, and the open window stays as it was.
    auto refused = windows->CloseAllScreensPromise("t", true);
    ASSERT_TRUE(refused.IsResolved());
    EXPECT_FALSE(refused.Value()) << "told that nothing closed";
    auto available = windows->WhenCreationAvailable();
    game.Frames(2);
    EXPECT_EQ(windows->OpenedWindowsCount(), 1);
    EXPECT_FALSE(first->IsClosing());

    // This call takes away one entry, the RemoveAll variant every entry of its key. The list goes
    // from A, A, B to A, B and then to A, so opening is still refused and the earlier promise
    // stays pending.
    windows->RemoveNewWindowsCreationAvailableLock("A");
    windows->RemoveAllNewWindowsCreationAvailableLocks("B");
    EXPECT_EQ(OpenTest(), nullptr);  // one "A" is still held
    EXPECT_TRUE(available.IsPending());
    windows->RemoveAllNewWindowsCreationAvailableLocks("A");
    EXPECT_TRUE(available.IsResolved());
    EXPECT_TRUE(windows->WhenCreationAvailable().IsResolved());
    EXPECT_NE(OpenTest(), nullptr);
    auto all = windows->CloseAllScreensPromise("t", false);
    game.Frames(1);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_TRUE(all.Value());
    EXPECT_EQ(windows->CurrentScreen(), nullptr);
}

TEST_F(WindowsFixture, APendingWindowOpensWhenTheLastWindowHasClosed) {
    TestWindow* open = OpenTest();
    ASSERT_NE(open, nullptr);
    std::vector<std::string> initialised;
    // A queue entry is a type name plus an optional initialiser that receives the new window.
    // Entries are taken from the front, so ComingSoonWindow opens first and TestWindow stays
    // queued.
    windows->WindowsQueue().push_back({"ComingSoonWindow", [&](AbstractWindow& w) {
                                           initialised.push_back(std::string(w.TypeName()));
                                       }});
    windows->WindowsQueue().push_back({"TestWindow", {}});
    EXPECT_EQ(windows->QueueCount(), 2);
    // Called directly, this opens the front entry even though a window is already open; the count
    // goes from 1 to 2 and the queue from 2 to 1.
    windows->DisplayWindowInQueueIfAny();
    EXPECT_EQ(windows->OpenedWindowsCount(), 2) << "opens only once the stack is empty: here by hand";
    EXPECT_EQ(windows->QueueCount(), 1);
    EXPECT_EQ(initialised, std::vector<std::string>{"ComingSoonWindow"});
    // Closing everything this way leaves the queue untouched: the TestWindow entry is still there
    // and, with the one pushed next, makes up the count of 2 checked below.
    windows->CloseAllScreensPromise("t", true);
    game.Frames(2);

    // A window closing last opens the next pending one a frame later.
    windows->WindowsQueue().push_back({"ComingSoonWindow", {}});
    TestWindow* last = OpenTest();
    auto allClosed = windows->WhenAllClosed();
    // Taken after the window was opened, because a creation lock would refuse OpenTest() too. It
    // does not stop the window from closing.
    windows->AddNewWindowsCreationAvailableLock("L");
    last->Close();
    game.Frames(2);
    EXPECT_EQ(windows->CurrentScreen(), nullptr) << "a creation lock keeps them queued";
    EXPECT_EQ(windows->QueueCount(), 2);
    windows->RemoveAllNewWindowsCreationAvailableLocks("L");
    last = OpenTest();
    // Two frames follow: one for the window to leave the stack, one for the queue to open its
    // front entry. That is the TestWindow left over from the first half, so ComingSoonWindow
    // remains.
    last->Close();
    game.Frames(2);
    ASSERT_NE(windows->CurrentScreen(), nullptr);
    EXPECT_EQ(windows->CurrentScreen()->TypeName(), "TestWindow");
    EXPECT_EQ(windows->QueueCount(), 1);
    // This promise was taken before the stack emptied and stays resolved although a queued window
    // has opened since; a newly requested one is pending again.
    EXPECT_TRUE(allClosed.IsResolved());
    EXPECT_FALSE(windows->WhenAllClosed().IsResolved()) << "a window is open";
    windows->ClearQueue();
    EXPECT_EQ(windows->QueueCount(), 0);
}

TEST_F(WindowsFixture, CloseAllOtherRespectsTheCurrentAndClosesALowerOneWhenItMay) {
    TestWindow* lower = OpenTest();
    TestWindow* top = OpenTest();
    // When the current window may not close, the whole request is refused: nothing opens and the
    // lower window is not closed either.
    top->CanClose.SetValue(false);
    EXPECT_EQ(OpenTest(true), nullptr);
    EXPECT_EQ(windows->OpenedWindowsCount(), 2);
    EXPECT_EQ(windows->CurrentScreen(), top);

    top->CanClose.SetValue(true);
    // A lower window that may not close does not block the request. It leaves the stack without
    // closing, and its close is carried out as soon as CanClose turns true, so only the new window
    // is counted at the end.
    lower->CanClose.SetValue(false);
    TestWindow* fresh = OpenTest(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(top->IsClosing());
    EXPECT_FALSE(lower->IsClosing());
    // Off the stack, it must not stay open for good.
    lower->CanClose.SetValue(true);
    EXPECT_TRUE(lower->IsClosing());
    EXPECT_EQ(windows->OpenedWindowsCount(), 1);
}

TEST_F(WindowsFixture, TheWindowBelowIsDimmedAndComesBackOneFrameAfterTheTopCloses) {
    TestWindow* below = OpenTest();
    game.Frames(1);
    // The second argument asks for the window below to be minimized. The flag and the raycast
    // blocking change at once, while the alpha fades, hence the 30 frames before it is compared
    // with 0.
    TestWindow* top = OpenTest(false, true);
    EXPECT_TRUE(below->IsMinimized.Value());
    EXPECT_FALSE(below->Group()->BlocksRaycasts());
    game.Frames(30);
    EXPECT_FLOAT_EQ(below->Group()->Alpha(), 0.f);

    top->Close();
    EXPECT_EQ(windows->CurrentScreen(), top);  // still current in the closing frame
    EXPECT_TRUE(below->IsMinimized.Value());
    game.Frames(1);
    EXPECT_EQ(windows->CurrentScreen(), below);
    EXPECT_FALSE(below->IsMinimized.Value());
    EXPECT_TRUE(below->Group()->BlocksRaycasts());
    game.Frames(30);
    EXPECT_FLOAT_EQ(below->Group()->Alpha(), 1.f);
}

TEST_F(WindowsFixture, ClosingALowerWindowLeavesTheCurrentOne) {
    TestWindow* lower = OpenTest();
    TestWindow* top = OpenTest();
    // The predicate compares addresses because both windows are of the same type and could not be
    // told apart by name.
    windows->CloseScreensWhere([lower](AbstractWindow& w) { return &w == lower; });
    game.Frames(1);
    EXPECT_EQ(windows->OpenedWindowsCount(), 1);
    EXPECT_EQ(windows->CurrentScreen(), top);
}

TEST_F(WindowsFixture, WhenAllClosedSettlesForEveryWayTheStackEmpties) {
    EXPECT_TRUE(windows->WhenAllClosed().IsResolved());
    OpenTest();
    auto byTop = windows->WhenAllClosed();
    // Closing through the controller settles the promise in the same call, whereas Close() on the
    // window itself, used below, settles it one frame later. Code waiting on the promise has to
    // cope with both timings.
    windows->CloseTopScreen();
    EXPECT_TRUE(byTop.IsResolved());

    TestWindow* w = OpenTest();
    auto byClose = windows->WhenAllClosed();
    w->Close();
    EXPECT_TRUE(byClose.IsPending());
    game.Frames(1);
    EXPECT_TRUE(byClose.IsResolved());
    EXPECT_EQ(windows->CurrentScreen(), nullptr);
}

TEST_F(WindowsFixture, BackKeyClosesOnlyAnOpenedClosableWindowWithoutInputLocks) {
    // One row per condition that can stop the back key; closes is the expected result. The "plain"
    // row meets every condition and each other row breaks exactly one, so a failure points at the
    // condition concerned.
    struct Case {
        const char* name;
        bool appear, canClose, byBack, locked, closes;
    };
    const Case cases[] = {
        {"plain", false, true, true, false, true},          {"input lock", false, true, true, true, false},
        {"can close false", false, false, true, false, false}, {"back off", false, true, false, false, false},
        {"still opening", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row that needs a window still opening uses ComingSoonWindow, whose template animates
        // on appearing; TestWindow does not animate and is past opening after one frame.
        AbstractWindow* w = c.appear ? static_cast<AbstractWindow*>(windows->ScreenChange<ComingSoonWindow>())
                                     : static_cast<AbstractWindow*>(OpenTest());
        ASSERT_NE(w, nullptr);
        game.Frames(1);  // started
        if (c.appear) {
            ASSERT_TRUE(w->IsOpening());
        }
        w->CanClose.SetValue(c.canClose);
        w->CanCloseByBackButton = c.byBack;
        if (c.locked) Game::Locker()->Lock("test");
        game.Input->TapKey(engine::KeyCode::Escape);
        game.Frames(1);
        EXPECT_EQ(w->IsClosing(), c.closes);
        if (c.locked) Game::Locker()->Unlock("test");
        // Puts the state back for the next row: the lock is released, closing is allowed again and
        // the stack is emptied, so the next window is not opened on top of an old one.
        w->CanClose.SetValue(true);
        windows->CloseAllScreensPromise("reset", true);
        game.Frames(2);
    }
}

TEST_F(WindowsFixture, RestartQueueOpensEachWindowAfterThePreviousClosed) {
    std::vector<std::string> opened;
    windows->OpenWindowOnRestart([&] {
        opened.push_back("first");
        return OpenTest();
    });
    // Returning null means that this step opened nothing. The queue must go on to the next entry,
    // since no window exists whose closing could move it forward.
    windows->OpenWindowOnRestart([&]() -> AbstractWindow* {
        opened.push_back("refused");
        return nullptr;
    });
    windows->OpenWindowOnRestart([&] {
        opened.push_back("second");
        return OpenTest();
    });
    // The first entry runs inside this call, without waiting for a frame. Closing its window then
    // runs "refused" and "second" in the same call, which is why no frame passes before the list
    // is compared.
    auto done = windows->CheckRestartWindowQueue();
    EXPECT_EQ(opened, std::vector<std::string>{"first"});
    windows->CurrentScreen()->Close();
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "refused", "second"}));
    EXPECT_TRUE(done.IsPending());
    game.Frames(1);
    windows->CurrentScreen()->Close();
    // The promise settles with the closing of the last window and not when the last entry is
    // started; it was still pending while that window was open.
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(windows->RestartQueueCount(), 0u);
}

TEST_F(WindowsFixture, OpenAndClosePromisesAndEventsFireOnceEach) {
    int opens = 0, closes = 0, winOpen = 0, winClose = 0;
    auto a = windows->WindowOpenEvent().Subscribe([&](AbstractWindow* const&) { ++opens; });
    auto b = windows->WindowClosedEvent().Subscribe([&](AbstractWindow* const&) { ++closes; });
    auto c = windows->WindowOpened().Subscribe([&](const game::IWindowsController::WindowPtr& w) {
        ++winOpen;
        EXPECT_EQ(w->ClassName(), "ComingSoonWindow");
        // The caller's parameters are already in the log data when the open event fires, so a
        // subscriber can read them straight away.
        EXPECT_EQ(w->LogParams()->Params.value("k", 0), 7);
    });
    auto d = windows->WindowClosed().Subscribe([&](const game::IWindowsController::WindowPtr&) { ++winClose; });
    game::ServerLogsParams::Map params = {{"k", 7}};
    auto* w = windows->ScreenChange<ComingSoonWindow>(false, {}, false, params);
    params["k"] = 8;  // the window keeps its own copy
    EXPECT_EQ(w->AdditionalLogParams()->value("k", 0), 7);
    EXPECT_TRUE(w->OpenAnimEndPromise.IsPending());
    game.Frames(30);
    EXPECT_TRUE(w->OpenAnimEndPromise.IsResolved());
    EXPECT_TRUE(w->Group()->Interactable());
    w->Close();
    // A second Close() has to do nothing: the counters below expect one closed event of each kind.
    w->Close();
    EXPECT_TRUE(w->ClosePromise.IsResolved());
    // Maximizing a closing window resolves immediately but must not bring its input back, as the
    // next check shows.
    EXPECT_TRUE(w->Maximize().IsResolved());
    EXPECT_FALSE(w->Group()->BlocksRaycasts());  // a closing window stays untouchable
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(winOpen, 1);
    EXPECT_EQ(winClose, 1);
    // The handlers capture local counters by reference, and the fixture with its controller
    // outlives this test body, so they are detached before the locals go.
    for (auto* token : {&a, &b, &c, &d}) token->Dispose();
}

TEST_F(WindowsFixture, ShowingTheLayerDuringAHideFadeWins) {
    auto hide = windows->SetWindowsVisible(false);
    game.Frames(5);
    // Requested five frames into the hide fade. The hide promise must still resolve although its
    // fade was overtaken, or a caller waiting on it would hang.
    auto show = windows->SetWindowsVisible(true);
    game.Frames(30);
    EXPECT_TRUE(hide.IsResolved());
    EXPECT_TRUE(show.IsResolved());
    EXPECT_FALSE(windows->AllHidden.Value());
    EXPECT_FLOAT_EQ(windows->Holder()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.f);

    windows->SetWindowsVisible(false);
    game.Frames(30);
    EXPECT_TRUE(windows->AllHidden.Value());
    // With the layer already hidden there is nothing to fade, so the promise is resolved on
    // return.
    EXPECT_TRUE(windows->SetWindowsVisible(false).IsResolved());
}

TEST_F(WindowsFixture, AnAnimatedWindowTakesInputOnlyAfterItsOpenStateAndIsGoneAfterItsCloseState) {
    // Called before the template is parsed, since the template names an Animator component.
    engine::RegisterWorldComponents();
    std::string error;
    ASSERT_NE(game.Engine.ParseTemplate(
                  R"({"name": "DeadWindow", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                      {"type": "Animator", "controller": {"layers": [{"name": "Base", "states": [
                          {"name": "Idle", "loop": true}, {"name": "Open", "length": 0.5}, {"name": "Close", "length": 0.5}]}]}},
                      {"type": "DeadWindow"}],
                    "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]})",
                  "Windows/DeadWindow", &error),
              nullptr)
        << error;
    auto* w = windows->ScreenChange<DeadWindow>();
    ASSERT_NE(w, nullptr);
    game.Frames(2);
    EXPECT_TRUE(w->IsOpening());
    EXPECT_FALSE(w->Group()->Interactable());
    // The Open state lasts 0.5 seconds. Two frames in, the window is still opening and not
    // interactable; after 42 in all the state has ended and input is on.
    game.Frames(40);
    EXPECT_FALSE(w->IsOpening());
    EXPECT_TRUE(w->Group()->Interactable());
    EXPECT_TRUE(w->OpenAnimEndPromise.IsResolved());

    // The handle gives null once the window is destroyed, so it can be asked after the close
    // animation, when the raw pointer may no longer be used.
    engine::Handle<DeadWindow> handle(w);
    w->Close();
    // Ten frames fall inside the 0.5 second Close state, so the window still exists; 40 more take
    // it past the end and it is gone.
    game.Frames(10);
    EXPECT_NE(handle.Get(), nullptr);
    game.Frames(40);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(PlayAnimation, ResolvesOnTheNextFrameWhenTheAnimatorIsDestroyedFirst) {
    game::test::GameFixture game;
    game.Make();
    game.Frames(LOAD_FRAMES);
    engine::GameObject& object = game.Engine.CreateObject("Animated");
    engine::AnimatorControllerDef def;
    def.layers.push_back({});
    engine::AnimatorStateDef idle, open;
    idle.name = "Idle";
    idle.loop = true;
    open.name = "Open";
    open.length = 0.5f;
    def.layers[0].states = {idle, open};
    auto& animator = object.AddComponent<engine::Animator>(def);
    auto promise = game::Utils::PlayAnimation(&animator, "Open");
    // Destroyed before a single frame has played. The promise must resolve all the same, because
    // the state it waits for can never finish.
    game.Engine.Destroy(object);
    game.Frames(2);
    EXPECT_TRUE(promise.IsResolved());

    engine::GameObject& other = game.Engine.CreateObject("Animated2");
    auto& played = other.AddComponent<engine::Animator>(def);
    // The normal case for comparison: the 0.5 second state is still playing after 10 frames and
    // has finished after 50.
    auto full = game::Utils::PlayAnimation(&played, "Open");
    game.Frames(10);
    EXPECT_TRUE(full.IsPending());
    game.Frames(40);
    EXPECT_TRUE(full.IsResolved());
    // A state name the controller does not have resolves at once instead of waiting for something
    // that will not play.
    EXPECT_TRUE(game::Utils::PlayAnimation(&played, "Missing").IsResolved());
}

TEST_F(WindowsFixture, ErrorDialogHoldsTheLockUntilConfirmedAndAnswersARefusedCaller) {
    int first = 0, second = 0;
    // An unknown error key with an empty message falls back to the text "Server error!". The
    // dialog may not be closed and holds a creation lock while it is up.
    InfoWindow::OfError("no_such_error", "", [&] { ++first; });
    auto* dialog = windows->GetOpenWindow<InfoWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MainText(), "Server error!");
    EXPECT_FALSE(dialog->CanClose.Value());
    EXPECT_FALSE(windows->NewWindowsCreationAvailable());
    EXPECT_EQ(OpenTest(), nullptr);
    // The first dialog's lock refuses this second one, so no window is added. Its callback must
    // not get lost: once the open dialog is confirmed, both counters stand at 1.
    InfoWindow::OfError("other", "x", [&] { ++second; });
    EXPECT_EQ(windows->OpenedWindowsCount(), 1);

    auto* button = dialog->ButtonPlace()->GetComponentInChildren<engine::ui::Button>(true);
    ASSERT_NE(button, nullptr);
    // Confirming closes the dialog, runs the callbacks and releases the creation lock within this
    // one call, so no frame is needed before the checks.
    button->OnClick().Invoke();
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(windows->NewWindowsCreationAvailable());
    game.Frames(1);
    EXPECT_NE(OpenTest(), nullptr);
}

TEST_F(WindowsFixture, InfoWindowTextsFlagsAndButtons) {
    // With an empty title the class name is plain "InfoWindow"; a title is appended after a space,
    // as in "InfoWindow Update" at the end of the test.
    InfoWindow* w = InfoWindow::Of("", "body", false, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ClassName(), "InfoWindow");
    EXPECT_TRUE(w->CloseButtonShown());
    EXPECT_FALSE(w->CloserEnabled());
    int clicks = 0;
    w->CanClose.SetValue(true);
    // AddButton returns the window, so calls can be chained. Its last argument decides whether the
    // button is interactable, and an empty action is accepted.
    w->AddButton(game::ButtonTemplateKind::RedSquareButtonWithText, "go", nullptr, [&] { ++clicks; }, true)
        .AddButton(game::ButtonTemplateKind::GreenSquareButtonWithText, "off", nullptr, {}, false)
        .FinishAddingButtons();
    std::vector<engine::ui::Button*> buttons;
    // The children stand in the order they were added: index 0 is "go" and index 1 the disabled
    // "off".
    for (std::size_t i = 0; i < w->ButtonPlace()->ChildCount(); ++i)
        buttons.push_back(w->ButtonPlace()->GetChild(i)->GetComponent<engine::ui::Button>());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[1]->Interactable());
    buttons[0]->OnClick().Invoke();
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(clicks, 1);

    InfoWindow* titled = InfoWindow::Of("Update", "x");
    EXPECT_EQ(titled->ClassName(), "InfoWindow Update");
}

TEST_F(WindowsFixture, AnOfferWindowLogsItsBankItemsAfterTheCallersPositions) {
    std::string error;
    ASSERT_NE(game.Engine.ParseTemplate(WindowTemplate("ItemOfferWindow", false), "Windows/ItemOfferWindow", &error),
              nullptr)
        << error;
    // Holds copies of the parameters taken at the moment of the event, so they can be compared
    // later with what the window returns when asked again.
    std::vector<game::ServerLogsParams::Map> logged;
    auto token = windows->WindowOpened().Subscribe(
        [&](const game::IWindowsController::WindowPtr& w) { logged.push_back(w->LogParams()->Params); });
    struct Case {
        const char* name;
        std::optional<std::vector<std::int32_t>> offer;
        game::ServerLogsParams::Map given;
        game::ServerLogsParams::Map pos;  // null: no "pos"
    };
    // The caller's positions come first and the offer's follow: given pos [1] and offer [7], the
    // log has [1, 7]. With no offer and no given pos, the key is missing altogether instead of
    // being an empty array.
    const Case cases[] = {
        {"no offer", std::nullopt, game::ServerLogsParams::Map::object(), nullptr},
        {"offer alone", std::vector<std::int32_t>{7, 9}, game::ServerLogsParams::Map::object(), {7, 9}},
        {"after the caller's", std::vector<std::int32_t>{7}, {{"pos", {1}}}, {1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        const std::optional<std::vector<std::int32_t>> offer = c.offer;
        auto* w = windows->ScreenChange<ItemOfferWindow>(false, [offer](ItemOfferWindow& o) { o.offer = offer; },
                                                         false, c.given);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].value("win", ""), "ItemOfferWindow");
        if (c.pos.is_null()) EXPECT_FALSE(logged[0].contains("pos"));
        else EXPECT_EQ(logged[0]["pos"], c.pos);
        // Building the parameters must not append the offer to stored data: otherwise a second
        // request in the last row would give [1, 7, 7].
        EXPECT_EQ(w->LogParams()->Params, logged[0]) << "asked twice, the same parameters";
    }
    token.Dispose();
}

TEST_F(WindowsFixture, AsyncOpeningTakesTheRowThenThePathAndSettlesWithNoneWhenNothingLoads) {
    // The table row wins over the path passed in: "Windows/Elsewhere" is ignored and the cached
    // template of the row is returned, already resolved.
    auto builtIn = windows->GetWindowAsync<TestWindow>("Windows/Elsewhere");
    ASSERT_TRUE(builtIn.IsResolved());
    EXPECT_EQ(builtIn.Value().get(), game.Engine.LoadTemplate("Windows/TestWindow"));

    // No row: no raise, the path is tried and found missing; no path at all is none.
    std::vector<WindowsController::TemplatePtr> fallbacks;
    windows->GetWindowAsync<NoRowWindow>("Windows/NoRowWindow").Then([&](const WindowsController::TemplatePtr& t) {
        fallbacks.push_back(t);
    });
    // With neither row nor path the promise still settles, with null, so callers have to check the
    // value before using it.
    windows->GetWindowAsync<NoRowWindow>().Then([&](const WindowsController::TemplatePtr& t) { fallbacks.push_back(t); });
    game.Frames(2);
    ASSERT_EQ(fallbacks.size(), 2u);
    EXPECT_EQ(fallbacks[0], nullptr);
    EXPECT_EQ(fallbacks[1], nullptr);
    EXPECT_TRUE(game.Logged("Screen 'Windows/NoRowWindow' not found"));

    int opened = 0;
    auto token = windows->WindowOpenEvent().Subscribe([&](AbstractWindow* const&) { ++opened; });
    // When no template loads, the result is a null window, the stack stays empty and no open event
    // fires; the event count of 1 at the end belongs to the successful opening below.
    auto failed = windows->OpenScreenAsync<NoRowWindow>("Windows/NoRowWindow");
    game.Frames(2);
    ASSERT_TRUE(failed.IsResolved());
    EXPECT_EQ(failed.Value(), nullptr);
    EXPECT_EQ(windows->OpenedWindowsCount(), 0);

    bool initialised = false;
    auto ok = windows->OpenScreenAsync<TestWindow>(std::nullopt, [&](TestWindow&) { initialised = true; }, false,
                                                   WindowsController::Map{{"from", "async"}});
    game.Frames(1);
    ASSERT_TRUE(ok.IsResolved());
    ASSERT_NE(ok.Value(), nullptr);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(windows->CurrentScreen(), ok.Value());
    EXPECT_EQ(ok.Value()->AdditionalLogParams()->value("from", ""), "async");
    EXPECT_EQ(opened, 1);
    token.Dispose();
}

TEST_F(WindowsFixture, AGivenButtonMovesIntoTheDialogAndClosesItBeforeItsAction) {
    InfoWindow* w = InfoWindow::Of("t", "m");
    ASSERT_NE(w, nullptr);
    game::BasicButton* own =
        game::Game::BasePrefabs().ButtonsDictionary.InstantiateTextButton(
            game::ButtonTemplateKind::GreenSquareButtonWithText, "own", nullptr);
    ASSERT_NE(own, nullptr);
    int stale = 0;
    std::vector<bool> closingAtAction;
    // Added before the button is handed to the dialog, to prove that Init drops listeners the
    // button already had.
    own->onClick().AddListener([&] { ++stale; });
    // Records the closing state from inside the action. One true entry proves two things: the
    // dialog was already closing when the action ran, and the action ran once.
    w->Init("title", "main", [&] { closingAtAction.push_back(w->IsClosing()); }, own);
    EXPECT_EQ(own->GetGameObject().Parent(), w->ButtonPlace());
    EXPECT_EQ(w->TitleText(), "title");
    EXPECT_EQ(w->ClassName(), "InfoWindow title");
    own->onClick().Invoke();
    EXPECT_EQ(stale, 0) << "its earlier listeners are gone";
    EXPECT_EQ(closingAtAction, std::vector<bool>{true});
}

TEST_F(WindowsFixture, TheEditorDialogOpensFromItsTemplateWithTextsAndButtons) {
    auto* w = game::InfoWindowEditor::Of("Tools", "body");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(windows->CurrentScreen(), w);
    EXPECT_EQ(w->ClassName(), "InfoWindowEditor Tools");
    EXPECT_EQ(w->MainText(), "body");
    int clicks = 0;
    w->AddButton(game::ButtonTemplateKind::RedSquareButtonWithText, "go", nullptr, [&] { ++clicks; }, true)
        .FinishAddingButtons();
    ASSERT_EQ(w->ButtonPlace()->ChildCount(), 1u);
    w->ButtonPlace()->GetChild(0)->GetComponent<game::BasicButton>()->onClick().Invoke();
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(clicks, 1);
    // An empty title adds nothing to the class name, not even the trailing space. The dialog opens
    // although the previous one was closed without a frame in between.
    EXPECT_EQ(game::InfoWindowEditor::Of("", "x")->ClassName(), "InfoWindowEditor");
}

} // namespace

namespace {

TEST(WindowsInTheGame, SessionErrorAfterLoadOpensTheSecondCopyDialogWhoseButtonQuits) {
    game::test::GameFixture game;
    game.Services.Windows = [](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
        return std::make_unique<WindowsController>(holder);
    };
    Game& central = game.Make();
    // The error is raised only after loading has finished, which the next check makes sure of.
    game.Frames(150);
    ASSERT_TRUE(central.IsLoaded.Value());
    WindowsController* windows = WindowsController::Current();
    ASSERT_NE(windows, nullptr);

    Game::OnSskError();
    auto* dialog = windows->GetOpenWindow<InfoWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MainText(), Game::Localize("second_game_copy"));
    EXPECT_EQ(dialog->TitleText(), Game::Localize("attention"));
    EXPECT_FALSE(dialog->CloserEnabled());
    EXPECT_TRUE(game.Logged("[winOpen] "));
    EXPECT_TRUE(game.Logged("InfoWindow " + Game::Localize("attention")));

    auto* button = dialog->ButtonPlace()->GetComponentInChildren<engine::ui::Button>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(game.quits, 0);
    // The button both asks the game to quit, counted by the fixture, and closes the dialog, which
    // shows up as the close log entry.
    button->OnClick().Invoke();
    EXPECT_EQ(game.quits, 1);
    EXPECT_TRUE(game.Logged("[winClose] "));
}

TEST(WindowsInTheGame, AFullDiskAfterLoadShowsTheFreeSpaceNoticeOncePerRun) {
    game::test::GameFixture game;
    game.Services.Windows = [](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
        return std::make_unique<WindowsController>(holder);
    };
    Game& central = game.Make();
    game::FreeSpaceChecker* checker = Game::FreeSpace();
    ASSERT_NE(checker, nullptr);
    // Equals 4,611,686,018,427,387,904. The cast comes before the shift because 1 << 62 does not
    // fit a 32-bit int.
    const std::uint64_t tooMuch = std::uint64_t(1) << 62;
    // Runs right after Make(), before any frames. This early call must not use up the single
    // notice, which is still expected once the game has loaded.
    checker->CheckAvailableSpace(tooMuch, true);  // still loading: no window
    EXPECT_EQ(WindowsController::Current()->OpenedWindowsCount(), 0);
    game.Frames(150);
    ASSERT_TRUE(central.IsLoaded.Value());

    EXPECT_FALSE(checker->CheckAvailableSpace(tooMuch, true));
    // The repeated check still reports the lack of space but opens no second window, so the count
    // stays at 1.
    EXPECT_FALSE(checker->CheckAvailableSpace(tooMuch, true));
    WindowsController* windows = WindowsController::Current();
    EXPECT_EQ(windows->OpenedWindowsCount(), 1);
    auto* notice = windows->GetOpenWindow<InfoWindow>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->MainText(), Game::Localize("no_free_space"));
    EXPECT_EQ(notice->ButtonPlace()->ChildCount(), 1u);
}

} // namespace
