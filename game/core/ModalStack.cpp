#include "game/core/ModalStack.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

ModalHold::ModalHold(ModalHold&& other) noexcept
    : holders_(std::move(other.holders_)), id_(std::exchange(other.id_, 0)) {}

ModalHold& ModalHold::operator=(ModalHold&& other) noexcept {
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
    const auto it = std::find_if(holders->begin(), holders->end(), [id](const modal::Holder& h) { return h.id == id; });
    if (it == holders->end()) return;
    tg::log::debug("modal: %s lets go of the battle (%zu left)", it->who.c_str(), holders->size() - 1);
    holders->erase(it);
}

ModalStack::ModalStack() : holders_(std::make_shared<modal::Holders>()) {}
ModalStack::~ModalStack() = default;

ModalHold ModalStack::hold(std::string who) {
    const uint64_t id = nextId_++;
    holders_->push_back({id, std::move(who)});
    tg::log::debug("modal: %s holds the battle (%zu in all)", holders_->back().who.c_str(), holders_->size());
    return ModalHold(holders_, id);
}

std::vector<std::string> ModalStack::holders() const {
    std::vector<std::string> names;
    names.reserve(holders_->size());
    for (const modal::Holder& h : *holders_) names.push_back(h.who);
    return names;
}
