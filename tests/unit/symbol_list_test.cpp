// The symbol list's index must always find what a walk of the list from its
// head finds: the newest entry of a name, or none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "translator/symbols/symbol.h"

using velt::Symbol;
using velt::SymbolIndex;
using velt::SymbolList;

namespace {

Symbol* walk(const SymbolList& list, const std::string& name) {
    for (Symbol* s = list.head(); s; s = s->next)
        if (s->name == name) return s;
    return nullptr;
}

void expect_index_matches_walk(const SymbolList& list, const std::vector<std::string>& names) {
    for (const auto& name : names) ASSERT_EQ(list.find(name), walk(list, name)) << name;
}

TEST(SymbolList, IndexAgreesWithAWalkThroughPushesAndPops) {
    // Many names, repeated often, so that names hide each other, the table
    // grows and probe runs are closed up when names leave it.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back(std::string("N").append(std::to_string(i * 7919 % 1000)));
    std::mt19937 random(12345);
    SymbolList list;
    std::size_t size = 0;
    for (int step = 0; step < 8000; ++step) {
        bool push = size == 0 || random() % 3 != 0;
        if (push) {
            auto* s = new Symbol;
            s->name = names[random() % names.size()];
            list.push(s);
            ++size;
        } else {
            delete list.pop();
            --size;
        }
        if (step % 199 == 0) expect_index_matches_walk(list, names);
    }
    while (size-- > 0) {
        delete list.pop();
        if (size % 50 == 0) expect_index_matches_walk(list, names);
    }
    EXPECT_EQ(list.head(), nullptr);
    for (const auto& name : names) EXPECT_EQ(list.find(name), nullptr);
}

TEST(SymbolList, ANameComesBackWhenTheEntryHidingItGoes) {
    SymbolList list;
    Symbol older, newer, other;
    older.name = "COUNT";
    newer.name = "COUNT";
    other.name = "TOTAL";
    list.push(&older);
    list.push(&other);
    list.push(&newer);
    EXPECT_EQ(list.find("COUNT"), &newer);
    list.pop();
    EXPECT_EQ(list.find("COUNT"), &older);
    EXPECT_EQ(list.find("TOTAL"), &other);
    list.pop();
    list.pop();
    EXPECT_EQ(list.find("COUNT"), nullptr);
}

// Names longer than a word are told by their characters, not by their hash
// and length: two names of two words with one hash, made so by choosing the
// second word of one to undo the difference of the first words.
TEST(SymbolList, NamesOfOneHashAndLengthAreToldApart) {
    std::string first = "ABCDEFGHIJKLMNOP", second = "QRSTUVWXIJKLMNOP";
    std::uint64_t words[3];
    std::memcpy(&words[0], first.data(), 8);
    std::memcpy(&words[1], second.data(), 8);
    std::memcpy(&words[2], first.data() + 8, 8);
    words[2] ^= SymbolIndex::mix(16, words[0]) ^ SymbolIndex::mix(16, words[1]);
    std::memcpy(second.data() + 8, &words[2], 8);
    ASSERT_EQ(SymbolIndex::hash(first), SymbolIndex::hash(second));
    ASSERT_NE(first, second);

    SymbolList list;
    Symbol a, b;
    a.name = first;
    b.name = second;
    list.push(&a);
    EXPECT_EQ(list.find(second), nullptr);
    list.push(&b);
    EXPECT_EQ(list.find(first), &a);
    EXPECT_EQ(list.find(second), &b);
    EXPECT_EQ(b.shadowed, nullptr);
    list.pop();
    EXPECT_EQ(list.find(second), nullptr);
    EXPECT_EQ(list.find(first), &a);
    list.pop();
}

// A name's key is made a word at a time: every length up to past the key's
// length of 40, so that a word is whole, partial or cut, and the characters
// next to a to z, which stay as they are.
TEST(SymbolKey, UpperCaseCutAndHashedAsTheIndexHashesIt) {
    const std::string spelled = "a`z{Az_09@[\xe1\xfa" "mixedCase_name_of_many_letters_and_more";
    for (std::size_t n = 0; n <= spelled.size(); ++n) {
        std::string name = spelled.substr(0, n);
        std::string expected;
        for (char c : name.substr(0, 40)) expected += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        velt::SymbolKey key = velt::symbol_key(name);
        ASSERT_EQ(key.text.view(), expected) << n;
        ASSERT_EQ(key.hash, SymbolIndex::hash(expected)) << n;
    }
}

}  // namespace
