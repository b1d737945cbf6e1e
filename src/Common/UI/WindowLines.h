#pragma once

// Windows that are as high as what they list.

#include "engine/scene/Node.h"

/// Fits a window to its list: what lies in it keeps its distance from the top edge, except a line at its foot.
inline void setWindowHeight(engine::Node& window, float height)
{
    constexpr float kFootHeight = 60;
    const float growth = height - window.contentSize().height;
    window.setContentSize({window.contentSize().width, height});
    for (engine::Node* child : window.children())
        if (child->position().y > kFootHeight)
            child->setPositionY(child->position().y + growth);
}

/// Stacks lines in a window, which grows with them. The first takes the place of a sample line, a child of the window.
class LineStack {
public:
    LineStack(engine::Node* window, engine::Node* sample, float gap) : m_window(window), m_last(sample), m_gap(gap)
    {
        sample->setVisible(false);
    }

    void add(engine::Node* line)
    {
        const float step = m_isEmpty ? 0 : line->contentSize().height + m_gap;
        setWindowHeight(*m_window, m_window->contentSize().height + step);
        line->setPosition(m_last->position() - engine::Vec2{0, step});
        m_window->addChild(line);
        m_last = line;
        m_isEmpty = false;
    }

private:
    engine::Ref<engine::Node> m_window, m_last;
    float m_gap;
    bool m_isEmpty = true;
};
