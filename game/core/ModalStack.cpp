/*
 * Each hold is an id in a list the stack owns; holds reach it weakly, so one that outlives the
 * stack releases into nothing.
 */
#include "game/core/ModalStack.h"

#include <algorithm>
#include <utility>

ModalHold::ModalHold(ModalHold&& other) noexcept
    : holders_(std::move(other.holders_)), id_(std::exchange(other.id_, 0)) {}

ModalHold& ModalHold::operator=(ModalHold&& other) noexcept {
    // Without this test, self-assignment would release the very hold it should keep.
    if (this == &other) return *this;
    release();
    holders_ = std::move(other.holders_);
    id_ = std::exchange(other.id_, 0);
    return *this;
}

ModalHold::~ModalHold() { release(); }

void ModalHold::release() {
    const uint64_t id = std::exchange(id_, 0);
    std::shared_ptr<modal::Holders> holders = holders_.lock();
    holders_.reset();
    if (id == 0 || !holders) return;
    // Matching by id lets holds end in any order, even when two share a name.
    std::erase_if(*holders, [id](const modal::Holder& h) { return h.id == id; });
}

ModalStack::ModalStack() : holders_(std::make_shared<modal::Holders>()) {}
ModalStack::~ModalStack() = default;

ModalHold ModalStack::hold(std::string who) {
    // Ids count from 1, since 0 marks an empty hold.
    const uint64_t id = nextId_++;
    holders_->push_back({id, std::move(who)});
    return ModalHold(holders_, id);
}

std::vector<std::string> ModalStack::holders() const {
    std::vector<std::string> names;
    names.reserve(holders_->size());
    for (const modal::Holder& h : *holders_) names.push_back(h.who);
    return names;
}
