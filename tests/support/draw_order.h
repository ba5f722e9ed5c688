#pragma once

// A scene's things drawn in the order its list makes them: each a child of
// `parent` at z 0, each after the one before it among the children, so that
// later ones draw over earlier ones. Names show in the failure.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/node.h"

namespace testplay {

template <typename Name>
void expectDrawnInOrder(const engine::Node& parent,
                        const std::vector<std::pair<Name, const engine::Node*>>& order) {
    const auto& children = parent.children();
    int last = -1;
    for (const auto& [what, node] : order) {
        SCOPED_TRACE(what);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->localZOrder(), 0);
        int at = -1;
        for (std::size_t k = 0; k < children.size(); ++k)
            if (children[k].get() == node) at = int(k);
        EXPECT_GT(at, last);
        last = at;
    }
}

}  // namespace testplay
