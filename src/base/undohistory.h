#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kav {

// The states a page went through, for undo and redo: the page records its state before each change
// and gets back the one to show. The oldest states go beyond a limit.
template <class State> class UndoHistory {
public:
    static constexpr std::size_t Limit = 200;

    // A change is about to be made to the state given: it can be undone; what was undone can no
    // longer be redone.
    void record(State before)
    {
        m_undo.push_back(std::move(before));
        if (m_undo.size() > Limit)
            m_undo.erase(m_undo.begin());
        m_redo.clear();
    }
    // The state before the last change, the current one kept for redo; none when there is none.
    std::optional<State> undo(State current) { return step(m_undo, m_redo, std::move(current)); }
    // The state the last undo took back, the current one kept for undo.
    std::optional<State> redo(State current) { return step(m_redo, m_undo, std::move(current)); }
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

private:
    static std::optional<State> step(std::vector<State>& from, std::vector<State>& to, State current)
    {
        if (from.empty())
            return std::nullopt;
        State back = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        return back;
    }

    std::vector<State> m_undo;
    std::vector<State> m_redo;
};

} // namespace kav
