// The symbol table: a global and a local list, each a stack searched newest
// first.  Keys are cut to 40 characters and upper-cased.
#include <new>

#include "platform/memory.h"
#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

std::string_view c_type_name(std::uint8_t symtype) {
    static constexpr std::string_view names[] = {"int", "long", "double", "strptr", "char",
                                                 "struct", "file", "boolean", "void"};
    return symtype < std::size(names) ? names[symtype] : "?";
}

std::string_view class_name(std::uint8_t symclass) {
    static constexpr std::string_view names[] = {"scalar", "constant", "function", "structure",
                                                 "array", "pointer", "builtin", "none"};
    return symclass < std::size(names) ? names[symclass] : "?";
}

bool SymbolIndex::has_long_name(const Symbol& entry, std::string_view key) { return entry.name == key; }

// Fourfold: each growth enters every name anew, and a table between an
// eighth and half full has shorter probe runs than one at a quarter to a half.
void SymbolIndex::grow() {
    std::vector<Slot> old(slots_.size() * 4);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    shift_ -= 2;
    for (const Slot& slot : old) {
        if (!slot.newest) continue;
        std::size_t i = home_slot(slot.hash);
        while (slots_[i].newest) i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

Symbol* Translator::find_symbol(const SymbolList& list, std::string_view text) const {
    SymbolKey key = symbol_key(text);
    return list.find(key.text, key.hash);
}

Symbol* Translator::lookup_symbol(std::string_view text) const {
    std::string_view name = text.substr(0, 40);
    if (!name.empty() && name.front() == '^') name.remove_prefix(1);
    SymbolKey key = symbol_key(name);
    return lookup_key(key.text, key.hash);
}

// A field of a unit's record is hidden by nothing: C keeps a struct's
// members apart from other names.
bool Translator::hides_library_symbol(std::string_view text) const {
    SymbolKey key = symbol_key(text);
    for (const SymbolList* list : {&local_symbols, &global_symbols})
        for (const Symbol* s = list->find(key.text, key.hash); s; s = s->shadowed)
            if (s->library && !s->is_field()) return true;
    return false;
}

// -C: a program's own constant is a #define of its C text, which would
// replace a parameter, variable or field written with the same text (a
// routine's declarations at the file level have the routine's prefix).
bool Translator::hides_defined_constant(std::string_view text) const {
    SymbolKey key = symbol_key(text);
    NameText c_text = type_prefix;
    c_text += text;
    for (const SymbolList* list : {&local_symbols, &global_symbols})
        for (const Symbol* s = list->find(key.text, key.hash); s; s = s->shadowed)
            if (s->symclass == c_constant && !s->library && s->cname == c_text) return true;
    return false;
}

Symbol* Translator::enter_symbol(SymbolList& list, std::string_view text, std::uint8_t symtype, std::uint8_t symclass,
                                 std::int16_t pars, std::uint16_t varmask, std::int32_t limit, std::int16_t base,
                                 bool nocheck) {
    std::string_view name = text.substr(0, NameText::capacity());
    if (memory_limited && platform::largest_free_block() < sizeof(Symbol) + 300) {
        token_text = name;
        fatal_error("Out of memory");
    }
    // The entry is made in the spare one to be taken next, which stays spare
    // until it is entered (the warning of a redeclaration may stop the run).
    // What it is comes first, so that nothing of it is kept aside meanwhile.
    Symbol* entry = next_spare_symbol();
    entry->level = out_level;
    entry->symtype = symtype;
    entry->symclass = symclass;
    entry->pars = pars;
    entry->varmask = varmask;
    entry->limit = static_cast<std::uint16_t>(limit);
    entry->base = base;
    entry->name = name;
    // Outside a variant record and a routine's types the prefixes are empty:
    // the C name is the spelling (copied as a block while the name holds it).
    // The predefined symbols keep their spelling; only -C changes a user's.
    // (The prefixes' lengths are tested together, -C first: it is rare.)
    bool spelled = (field_prefix.size() | type_prefix.size()) == 0 && !(opt.compilable && predef_mark);
    if (spelled) entry->cname = entry->name;
    std::uint64_t hash = make_key(entry->name);
    if (!nocheck && !in_interface) check_redeclaration(list, *entry, hash, name, limit);
    spare_symbols = entry->next;  // taken; push links it
    if (!spelled) {
        entry->cname = field_prefix;
        entry->cname.append(type_prefix, predef_mark && opt.compilable ? compilable_name(name) : NameText(name));
    }
    list.push(entry, hash);
    token_symbol = entry;
    return entry;
}

// An entry of the name in the list already is told when it differs in what
// it is (the limit as given: the entry keeps 16 bits of it).
void Translator::check_redeclaration(const SymbolList& list, const Symbol& entry, std::uint64_t hash,
                                     std::string_view name, std::int32_t limit) {
    token_symbol = list.find(entry.name, hash);
    if (!token_symbol) return;
    token_text = name;
    if (token_symbol->pars != entry.pars || token_symbol->symtype != entry.symtype ||
        static_cast<std::int32_t>(token_symbol->limit) != limit)
        warning("Redeclaration not identical");
    token_text = token_upper;
}

void Translator::release_symbols(SymbolList& list, const Symbol* mark) {
    if (opt.dump_user) dump_symbols(list.head(), mark);
    while (list.head() && list.head() != mark) {
        Symbol* entry = list.pop();
        // Made anew in place: an assignment of Symbol{} would build one and
        // move each member over.
        entry->~Symbol();
        new (entry) Symbol;
        entry->next = spare_symbols;
        spare_symbols = entry;
    }
}

// A block of entries spares an allocation for each, but under an
// address-space limit each entry is made alone: enter_symbol's check of
// room for one entry must tell whether the next one can be made.
void Translator::add_symbol_block() {
    std::size_t size = memory_limited ? 1 : 256;
    // Room for the block first: if memory runs out then, no block is lost.
    symbol_blocks.emplace_back();
    symbol_blocks.back().reset(new Symbol[size]);
    Symbol* block = symbol_blocks.back().get();
    for (std::size_t i = size; i-- > 0;) {
        block[i].next = spare_symbols;
        spare_symbols = &block[i];
    }
}

void Translator::create_predefined_symbols() {
    struct Predefined {
        const char* text;
        BaseType symtype;
        SymbolClass symclass;
        std::int16_t pars;
        std::int32_t limit;
        std::int16_t base;
    };
    static constexpr Predefined built_in[] = {
        {"boolean", t_boolean, c_scalar, -1, 1, 0},   {"integer", t_int, c_scalar, -1, 32767, 0},
        {"word", t_int, c_scalar, -1, 0, 0},          {"longint", t_long, c_scalar, -1, 0, 0},
        {"real", t_double, c_scalar, -1, 0, 0},       {"char", t_char, c_scalar, -1, 255, 0},
        {"byte", t_int, c_scalar, -1, 255, 0},        {"file", t_file, c_scalar, -1, 0, 0},
        {"text", t_file, c_scalar, -1, 0, 0},         {"true", t_boolean, c_scalar, -1, 1, 0},
        {"false", t_boolean, c_scalar, -1, 1, 0},     {"string", t_strptr, c_scalar, -1, 0, 1},
        {"not", t_int, c_builtin, 0, 0, 0},           {"chr", t_char, c_builtin, 1, 0, 0},
        {"pos", t_int, c_builtin, 2, 0, 0},           {"str", t_void, c_builtin, 2, 0, 0},
        {"port", t_int, c_builtin, 1, 0, 0},          {"portw", t_int, c_builtin, 1, 0, 0},
        {"mem", t_int, c_builtin, 2, 0, 0},           {"memw", t_int, c_builtin, 2, 0, 0},
        {"exit", t_void, c_builtin, 1, 0, 0},
    };
    for (const auto& p : built_in) {
        Symbol* s = new_symbol(p.text, p.symtype, p.symclass, p.pars, 0, p.limit, p.base);
        s->library = true;
        // Every scalar built-in is a type but the two boolean values.
        s->is_type = p.symclass == c_scalar && s->name != "TRUE" && s->name != "FALSE";
    }
    read_unit_symbols("VELTSYS.UNS", global_symbols);
    predef_mark = new_symbol("<predef>", t_void, c_builtin, -1, 0, 0, 0);
}

}  // namespace velt
