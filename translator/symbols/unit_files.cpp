// Unit symbol files: three lines a symbol (name, C name, and the numbers
// class, type, base, limit, pars, varmask), newest declaration first.
// Under -C a procedural symbol, a routine with procedural parameters and a
// function of a procedural type have five more numbers: the kind (1 a
// procedural symbol, 2 a function of a procedural type), call_mask,
// string_mask, procedural_mask and pointer_result; a reader that expects six
// ignores them.
// Under -C the object types of the interface follow (see write_object_entries).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "translator/translator.h"

namespace velt {

void Translator::write_unit_symbols(std::string_view file_name, const Symbol* first, const Symbol* mark) {
    FileNameText name = file_name;
    if (is_include_being_read(name)) {
        token_text = name;
        fatal_error("Can't create unit symbol file");
    }
    platform::OutputFile file(2000);
    if (!file.create(name)) {
        token_text = name;
        fatal_error("Can't create unit symbol file");
    }
    for (const Symbol* e = first; e && e != mark; e = e->next) {
        file.write(e->name);
        file.write("\r\n");
        file.write(e->cname);
        file.write("\r\n");
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%d %d %d %d %d %d", e->symclass, e->symtype, e->base, e->limit,
                      e->pars, e->varmask);
        file.write(numbers);
        if (opt.compilable && (e->procedural || e->procedural_mask || e->procedural_result)) {
            std::snprintf(numbers, sizeof numbers, " %d %d %d %d %d", e->procedural + 2 * e->procedural_result,
                          e->call_mask, e->string_mask, e->procedural_mask, e->pointer_result);
            file.write(numbers);
        }
        file.write("\r\n");
        object_lines += 3;
    }
    if (opt.compilable) write_object_entries(file);
    file.close();
}

namespace {

// Integers separated by blanks, up to the size of the array; the count
// read, which stops before the first text that is not a number.  Values keep
// their low bits.
template <std::size_t N>
std::size_t read_numbers(const std::string& line, long (&numbers)[N]) {
    const char* p = line.c_str();
    for (std::size_t i = 0; i < N; ++i) {
        while (*p == ' ' || *p == '\t') ++p;
        char* end = nullptr;
        long long value = std::strtoll(p, &end, 10);
        if (end == p) return i;
        numbers[i] = static_cast<long>(value & 0xFFFFFFFF);
        p = end;
    }
    return N;
}

// -C: a field read from a unit belongs to the record written before it
// at the depth above, so that "." and WITH find it by its record.
void own_unit_field(Symbol& entry, std::vector<NameText>& owners) {
    std::size_t depth = entry.is_field() ? entry.varmask : 0;
    if (depth >= owners.size()) return;
    if (depth > 0) entry.owner_key = owners[depth];
    if (entry.symtype != t_struct) return;
    owners.resize(depth + 2);
    owners[depth + 1] = entry.name;
}

}  // namespace

// Tries the name in the current directory, then with -S in front, then in
// the installation's data directory.  The fatal diagnostic names the -S
// name, the last one of the search the user controls, so that the C text
// does not depend on where the translator was installed.
std::string Translator::open_unit_symbols(platform::InputFile& file, std::string_view file_name) {
    FileNameText name = file_name;
    if (file.open(name)) return std::string(name);
    name = opt.unit_dir;
    name += file_name;
    if (file.open(name)) return std::string(name);
    if (!data_directory.empty()) {
        std::string installed = data_directory + "/" + std::string(file_name);
        if (file.open(installed)) return installed;
    }
    token_text = name;
    fatal_error("Can't open unit symbol file");
}

void Translator::read_unit_symbols(std::string_view file_name, SymbolList& list) {
    platform::InputFile file(2000);
    std::string name = open_unit_symbols(file, file_name);
    std::string lines[3];
    long numbers[11];
    // The record (or enclosing record field) that owns the fields of each
    // depth: a record is written before its fields, newest first.
    std::vector<NameText> owners(1);
    while (!file.at_end()) {
        bool complete = file.read_line(lines[0], 40) && file.read_line(lines[1], 40) &&
                        file.read_line(lines[2], 255);
        std::size_t count = complete ? read_numbers(lines[2], numbers) : 0;
        complete = count >= 6;
        if (!complete) {
            token_text = name;
            warning("Damaged unit symbol file");
            break;
        }
        if (opt.compilable && read_object_entry(lines, numbers)) continue;
        Symbol* entry = empty_symbol();
        entry->name = lines[0];
        entry->cname = lines[1];
        entry->symclass = static_cast<std::uint8_t>(numbers[0]);
        entry->symtype = static_cast<std::uint8_t>(numbers[1]);
        entry->base = static_cast<std::int16_t>(numbers[2]);
        entry->limit = static_cast<std::uint16_t>(numbers[3]);
        entry->pars = static_cast<std::int16_t>(numbers[4]);
        entry->varmask = static_cast<std::uint16_t>(numbers[5]);
        if (count == 11) {
            entry->procedural = (numbers[6] & 1) != 0;
            entry->procedural_result = (numbers[6] & 2) != 0;
            entry->call_mask = static_cast<std::uint16_t>(numbers[7]);
            entry->string_mask = static_cast<std::uint16_t>(numbers[8]);
            entry->procedural_mask = static_cast<std::uint16_t>(numbers[9]);
            entry->pointer_result = numbers[10] != 0;
        }
        entry->library = true;
        own_unit_field(*entry, owners);
        list.push(entry);
    }
    file.close();
}

}  // namespace velt
