/*
 * Holds each member as a key and value pair in a vector, and that pair's position in a hash table
 * under the same key. A lookup goes from key to position to pair, while iteration and comparison
 * walk the vector alone. Both must stay in step: additions pass through `emplace`, and erasing
 * builds a new vector and then refills the table with `reindex`. Positions, unlike iterators, stay
 * right when the vector grows and when the whole map is copied or swapped.
 */
#pragma once
// The member table of our JSON objects: members in the order they were added (so a file is written back as it
// was read), found through a hash index, so reading an object of n members takes time linear in n. Shaped as
// the object type nlohmann::basic_json expects; only string keys.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// `IgnoredLess` fills the place where basic_json passes its key comparison; order comes from
// insertion here, so nothing uses it.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap {
    // Keeps the key overloads apart from the iterator ones. Without it `erase(it)` with a plain
    // `iterator` would match the key template exactly and win over the conversion to
    // `const_iterator`.
    template <class K>
    static constexpr bool isKey = std::is_convertible_v<const K&, std::string_view>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using Container = std::vector<value_type, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using allocator_type = Allocator;
    using reference = value_type&;
    using const_reference = const value_type&;
    using key_compare = std::equal_to<>;

    JsonObjectMap() = default;
    explicit JsonObjectMap(const Allocator&) {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& = Allocator()) {
        // Of pairs with equal keys the first one stays, place and value, since `emplace` does not
        // overwrite: a=1, b=2, a=3 gives a=1, b=2.
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& = Allocator()) {
        insert(init.begin(), init.end());
    }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    size_type size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    size_type max_size() const noexcept { return items_.max_size(); }
    void clear() noexcept {
        items_.clear();
        index_.clear();
    }
    void swap(JsonObjectMap& other) noexcept {
        items_.swap(other.items_);
        index_.swap(other.index_);
    }

    // Adds the member unless the key is there; either way the iterator points at the member with that key.
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        // The size before the append is the position the new pair will get. `Key(key)` makes a
        // copy for the index, so `key` can still be forwarded into the vector below. The append
        // may move the vector's storage, which invalidates iterators and references taken earlier.
        auto [slot, added] = index_.try_emplace(Key(key), items_.size());
        if (!added) return {begin() + difference_type(slot->second), false};
        items_.emplace_back(std::forward<K>(key), std::forward<V>(value));
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, member.second); }
    // The key of a `value_type` is const, so it is copied even here; the value is moved.
    std::pair<iterator, bool> insert(value_type&& member) { return emplace(member.first, std::move(member.second)); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K, class = std::enable_if_t<isKey<K>>>
    T& operator[](K&& key) {
        // A missing key is added with a default `T`, while the const overload below throws through
        // `at`. For a key already there the fresh `T()` is dropped and the old value stays.
        return emplace(std::forward<K>(key), T()).first->second;
    }
    template <class K, class = std::enable_if_t<isKey<K>>>
    const T& operator[](const K& key) const {
        return at(key);
    }
    template <class K, class = std::enable_if_t<isKey<K>>>
    T& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K, class = std::enable_if_t<isKey<K>>>
    const T& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not found");
        return it->second;
    }

    template <class K, class = std::enable_if_t<isKey<K>>>
    iterator find(const K& key) {
        // Looks up by view, so no `Key` is built for a literal or a string_view.
        auto slot = index_.find(std::string_view(key));
        return slot == index_.end() ? end() : begin() + difference_type(slot->second);
    }
    template <class K, class = std::enable_if_t<isKey<K>>>
    const_iterator find(const K& key) const {
        auto slot = index_.find(std::string_view(key));
        return slot == index_.end() ? end() : begin() + difference_type(slot->second);
    }
    template <class K, class = std::enable_if_t<isKey<K>>>
    size_type count(const K& key) const {
        return index_.count(std::string_view(key));
    }

    // Erasing keeps the order of the others; it costs time linear in the size, as in a vector.
    template <class K, class = std::enable_if_t<isKey<K>>>
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        // Picks the iterator overload, because an iterator is not convertible to string_view.
        erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(const_iterator first, const_iterator last) {
        // Taken as positions, since they are compared with `i` and outlive the old vector. Erasing
        // [1, 3) of five members keeps 0, 3 and 4, and the result points at position 1, the former
        // 3, or at the end if nothing follows.
        const auto from = first - cbegin(), to = last - cbegin();
        // A new vector is needed because pairs with a const key cannot be assigned, which
        // vector::erase does to close the gap. Keys are copied, values moved.
        Container kept;
        kept.reserve(items_.size() - size_type(to - from));
        for (auto i = difference_type(0); i < difference_type(items_.size()); ++i)
            if (i < from || i >= to) kept.emplace_back(items_[size_type(i)].first, std::move(items_[size_type(i)].second));
        items_ = std::move(kept);
        reindex();
        return begin() + from;
    }

    // Order counts: the same members added in another order compare unequal.
    friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) { return a.items_ == b.items_; }
    friend bool operator<(const JsonObjectMap& a, const JsonObjectMap& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // `is_transparent` here and on `std::equal_to<>` together allow lookup by string_view; with
    // just one of them the table would ask for a `Key`.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    void reindex() {
        index_.clear();
        for (size_type i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    }

    Container items_;
    std::unordered_map<Key, size_type, Hash, std::equal_to<>> index_;
};

}  // namespace engine
