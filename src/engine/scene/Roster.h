#pragma once

#include "engine/base/List.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {

/// The members of one class that have work to do at one phase of every frame; each is told to `Advance()`, in
/// the order they joined. Joining and leaving are safe at any time, and a member that is destroyed has left.
template <class Member, Phase kPhase>
class Roster final : public Object {
public:
    Roster() { Runtime::On(kPhase).Subscribe(this, &Roster::AdvanceAll); }

    static void Join(Member* member) {
        List<Ref<Member>>& members = Runtime::Use<Roster>().members;
        if (!members.Contains(Ref<Member>(member))) {
            members.emplace_back(member);
        }
    }

    static void Leave(Member* member) {
        if (const Ref<Roster> roster = Runtime::Find<Roster>()) {
            std::ranges::replace(roster->members, Ref<Member>(member), Ref<Member>());
        }
    }

private:
    void AdvanceAll() {
        for (int i = 0, count = members.Count(); i < count; ++i) {
            if (Member* member = members[i].Get()) {
                Faults::Guard(member->Id(), [member] { member->Advance(); });
            }
        }
        std::erase(members, nullptr);
    }

    List<Ref<Member>> members;
};

}  // namespace tolvane::engine
