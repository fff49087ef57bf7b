// The modal stack: the battle stays deaf while any hold lives, and a hold lets go of
// itself only, whatever order the parts close in and however their holds move around.
#include "game/core/ModalStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Three parts open one over another and close in every order: the battle is free only
// once the last one has closed, and each close takes away exactly its own hold.
TEST(ModalStack, HoldsReleaseOnlyThemselvesInAnyOrder) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}};
    const Names names = {"build dialog", "record dialog", "capture"};
    for (const std::vector<int>& order : orders) {
        ModalStack stack;
        EXPECT_FALSE(stack.isHeld());
        std::vector<ModalHold> holds;
        for (const std::string& n : names) holds.push_back(stack.hold(n));
        Names left = names;
        for (int i : order) {
            ASSERT_TRUE(stack.isHeld());
            holds[size_t(i)].release();
            holds[size_t(i)].release();  // a second close frees nothing more
            std::erase(left, names[size_t(i)]);
            EXPECT_EQ(stack.holders(), left) << "after closing " << names[size_t(i)];
        }
        EXPECT_FALSE(stack.isHeld());
    }
}

// Two holds under one name (the same kind of dialog twice) are still two holds.
TEST(ModalStack, HoldsOfTheSameNameAreApart) {
    ModalStack stack;
    ModalHold first = stack.hold("dialog");
    {
        ModalHold second = stack.hold("dialog");
        EXPECT_EQ(stack.depth(), 2u);
    }
    EXPECT_EQ(stack.holders(), Names{"dialog"});
    first.release();
    EXPECT_FALSE(stack.isHeld());
}

// A hold handed on (into a member, a container, back again) stays one hold: the moved-from
// token frees nothing when it goes, and a token given a new hold lets go of its old one.
TEST(ModalStack, MovedHoldsStayOneHold) {
    ModalStack stack;
    ModalHold kept;
    {
        ModalHold opened = stack.hold("panel");
        kept = std::move(opened);
        EXPECT_FALSE(opened.holds());
        opened.release();
    }  // the moved-from token is destroyed here
    EXPECT_TRUE(kept.holds());
    EXPECT_EQ(stack.holders(), Names{"panel"});

    std::vector<ModalHold> many;
    many.push_back(std::move(kept));
    for (int i = 0; i < 8; ++i) many.push_back(stack.hold("more"));  // the vector moves them as it grows
    EXPECT_EQ(stack.depth(), 9u);
    many.erase(many.begin() + 1, many.end());
    EXPECT_EQ(stack.holders(), Names{"panel"});

    ModalHold& same = many[0];
    many[0] = std::move(same);
    EXPECT_EQ(stack.depth(), 1u) << "a hold moved onto itself keeps holding";

    many[0] = stack.hold("replacement");  // the old hold goes, the new one stays
    EXPECT_EQ(stack.holders(), Names{"replacement"});
    many.clear();
    EXPECT_FALSE(stack.isHeld());
}

// A part destroyed after the scene that owned the stack still drops its hold safely; one
// made from a stack that is gone holds nothing.
TEST(ModalStack, HoldsMayOutliveTheirStack) {
    ModalHold survivor;
    ModalHold moved;
    {
        auto stack = std::make_unique<ModalStack>();
        survivor = stack->hold("welcome back");
        moved = stack->hold("capture");
    }
    ModalHold taken = std::move(moved);
    taken.release();
    survivor.release();
    EXPECT_FALSE(survivor.holds());
    EXPECT_FALSE(taken.holds());
}

}  // namespace
