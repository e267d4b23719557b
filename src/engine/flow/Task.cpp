#include "engine/flow/Task.h"

#include <utility>
#include <vector>

#include "engine/base/Faults.h"

namespace tolvane::engine {
namespace {

using detail::TaskState;

/// Frame times are floats, so five frames of 0.02 s fall a hair short of 100 ms.
constexpr double kWaitSlack = 1e-5;

std::vector<Ref<TaskState>> everyTask;
std::vector<Ref<TaskState>> waiting;
std::vector<Ref<TaskState>> polled;  ///< The waits that Update is going through.
/// The task that has just returned hands over to the one that awaited it.
Ref<TaskState> nextInLine;
/// A task that faults before its first wait is gone by the time it is awaited.
ObjectId lastFaulted;

void Resume(Ref<TaskState> task) {
    while (task && !task->ShouldEnd()) {
        task->wait = nullptr;
        task->coroutine.resume();
        task = std::exchange(nextInLine, nullptr);
    }
}

/// Answers whether the task is still waiting.
bool Poll(TaskState& task) {
    bool over = false;
    if (task.ShouldEnd() || task.wait->IsCancelled() ||
        !Faults::Guard(task.owner, [&] { over = task.wait->IsOver(); })) {
        task.coroutine.destroy();
        return false;
    }
    if (over) {
        Resume(&task);
    }
    return !over;
}

}  // namespace

void Task::Stop() const {
    if (state) {
        state->stopped = true;
    }
}

bool Task::await_ready() const {
    return !state && !(lastFaulted.IsSet() && state.Id() == lastFaulted);
}

void Task::Join(TaskState& awaiting) const {
    if (!state) {
        awaiting.stopped = true;
    } else if (state->awaitedBy) {
        throw std::logic_error("a task is awaited twice");
    } else {
        state->awaitedBy = &awaiting;
    }
}

TaskState::TaskState(ObjectId owner, CancelToken stop) : owner(owner), stop(stop) {
    everyTask.emplace_back(this);
}

TaskState::~TaskState() {
    if (awaitedBy) {
        awaitedBy->stopped = true;
    }
}

void TaskState::Returned() {
    nextInLine = std::exchange(awaitedBy, nullptr);
}

void TaskState::Faulted() {
    lastFaulted = Id();
    Faults::Guard(owner, [] { throw; });
}

Wait::Wait(Seconds duration, CancelToken token) : end(Clock::Now() + duration.count()), token(token) {}

void Wait::Begin(TaskState& task) const {
    task.wait = this;
    waiting.emplace_back(&task);
}

bool Wait::IsOver() const {
    return Clock::Frame() > firstFrame && !(clock() + kWaitSlack < end) && (!condition || condition(*this));
}

void Tasks::Update() {
    polled.swap(waiting);
    std::erase_if(polled, [](const Ref<TaskState>& task) { return !task || !Poll(*task); });
    waiting.insert(waiting.begin(), polled.begin(), polled.end());
    polled.clear();
    ClearEnded();
}

void Tasks::ClearEnded() {
    // Newest first: a task is younger than the one that awaits it, and takes that one along.
    for (std::size_t i = everyTask.size(); i-- > 0;) {
        if (everyTask[i] && everyTask[i]->ShouldEnd()) {
            everyTask[i]->coroutine.destroy();
        }
    }
    std::erase(everyTask, nullptr);
}

void Tasks::ClearAll() {
    for (const Ref<TaskState>& task : everyTask) {
        if (task) {
            task->stopped = true;
        }
    }
    ClearEnded();
    waiting.clear();
}

int Tasks::Count() {
    return static_cast<int>(everyTask.size() - std::ranges::count(everyTask, Ref<TaskState>{}));
}

}  // namespace tolvane::engine
