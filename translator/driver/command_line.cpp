// The command line: the VELT variable's words, then the program's words,
// applied one by one; then the file names are derived.
#include "translator/driver/text_utils.h"
#include "translator/translator.h"

namespace velt {

void Translator::parse_command_line(const std::vector<std::string>& args) {
    input_name.clear();
    output_name.clear();
    output_base.clear();
    opt.unit_dir.clear();

    // The words are joined into one text of at most 255 characters, so a
    // word that does not fit is cut and the words after it are lost.
    LineText text = get_environment(environment, "VELT=");
    for (const auto& word : args) {
        text += " ";
        text += word;
    }
    text += " ";

    std::string_view rest = text.view();
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        std::string_view word = rest.substr(0, blank);
        if (!word.empty()) process_argument(word);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    derive_file_names();
}

namespace {

// The directory value of -S and -W: at most 64 characters, ending with a
// backslash.
FileNameText directory_value(std::string_view after_letter) {
    FileNameText dir = after_letter.substr(0, 65);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace

void Translator::process_argument(std::string_view argument) {
    WordText word = argument;
    upcase_string(word);
    if (word.front() != '-' && word.front() != '/') {
        if (input_name.empty()) input_name = word;
        else if (output_name.empty()) {
            output_name = word;
            c_file_name = argument.substr(0, 64);
        }
        else usage(LineText("extra output name: ") + word);
        return;
    }
    std::string_view option = word.view().substr(1);
    char letter = option.empty() ? '\0' : option[0];
    char second = option.size() > 1 ? option[1] : '\0';
    std::string_view value = option.empty() ? option : option.substr(1);
    switch (letter) {
    case '#': opt.hash_lines = true; break;
    case 'B':
        if (second == 'P') opt.parse_trace = true;
        opt.scan_trace = true;
        break;
    case 'C': opt.compilable = true; break;
    case 'D':
        if (second == 'P') opt.dump_predef = true;
        opt.dump_user = true;
        break;
    case 'I': opt.include_contents = true; break;
    case 'L': opt.lower_case = true; break;
    case 'M': opt.mt_plus = true; break;
    case 'N':
        if (second == 'C') opt.pass_comments = false;
        break;
    case 'Q': opt.quiet = true; break;
    case 'S': opt.unit_dir = directory_value(value); break;
    case 'T': opt.tab_column = integer_value(value.substr(0, 10)); break;
    case 'W': opt.work_dir = directory_value(value); break;
    default: usage(LineText("invalid option: -") + option);
    }
}

void Translator::derive_file_names() {
    if (input_name.empty()) usage("missing input name");
    if (output_name.empty()) output_name = input_name.view().substr(0, input_name.view().find('.'));
    if (output_name.view().find('.') == std::string_view::npos) output_name += ".C";
    output_base = output_name.view().substr(0, output_name.view().find('.'));
    if (input_name.view().find('.') == std::string_view::npos) input_name += ".PAS";
    if (opt.compilable) derive_compilable_names();
    // No file the run writes may be its input or the C file.  A unit writes
    // its header and symbol file beside the C file; whether the input is a
    // unit is not known yet, so those names are refused for every input.
    // Different spellings can name one file here (./t.c and T.C), so the
    // names are compared as the file layer resolves them.
    const FileNameText& c_name = opt.compilable ? c_file_name : output_name;
    const FileNameText unit_files[] = {opt.compilable ? unit_header_name : output_base + ".UNH",
                                       output_base + ".UNS"};
    bool clash = platform::same_file(input_name, output_name) || platform::same_file(input_name, c_name);
    for (const FileNameText& unit_file : unit_files)
        clash = clash || platform::same_file(input_name, unit_file) || platform::same_file(c_name, unit_file);
    if (clash) usage("duplicate input/output name");
}

// -C: the C file is the input's base name in lower case with ".c", or the
// output name as given (".c" added when it has none); the unit header is
// that base name with ".h".  The unit symbol file keeps its name.
void Translator::derive_compilable_names() {
    if (c_file_name.empty()) {
        std::string_view input = input_name;
        c_file_name = input.substr(0, input.find('.'));
        downcase_string(c_file_name);
    }
    if (c_file_name.view().find('.') == std::string_view::npos) c_file_name += ".c";
    unit_header_name = FileNameText(c_file_name.view().substr(0, c_file_name.view().find('.'))) + ".h";
}

// -C: the C file and the unit header are made under exactly their names, so
// that the #include lines and the compiler find them; without -C an existing
// file of the name in another case is reused, as the file layer does.
platform::LastComponent Translator::created_name_case() const {
    return opt.compilable ? platform::LastComponent::exact : platform::LastComponent::any_case;
}

void Translator::usage(std::string_view message) {
    console.write_line(LineText("Error:   ") + message);
    write_usage_screen(true);
    throw RunStop{88};
}

// --help: the usage screen without the error line, paged only when a
// person reads it.
void Translator::help() {
    write_usage_screen(console.output_is_terminal());
    throw RunStop{0};
}

void Translator::write_usage_screen(bool pager) {
    if (pager) more_prompt();
    console.write_line("");
    write_usage_text();
    if (pager) more_prompt();
    else console.write_line("");
    static constexpr std::string_view closing[] = {
        "Default command parameters are loaded from VELT environment variable.",
        "",
        "Example: velt zorb",
        "         velt zorb -L -d -wj:\\tmp\\",
        "         velt -l -d -wj: -i -q -t15 zorb.pas zorb.out",
        "",
        "         set velt=-wj: -i -l -sc:\\libs",
        "         velt test       ;uses options specified earlier",
    };
    for (auto line : closing) console.write_line(line);
}

void Translator::write_usage_text() {
    static constexpr std::string_view lines[] = {
        "Usage:   VELT input_file [output_file] [options]",
        "",
        "Where:   input_file      specifies the main source file, .PAS default",
        "         output_file     specifies the output file, .C default",
        "         -B              deBug trace during scan",
        "         -BP             deBug trace during Parse",
        "         -C              C that Compiles: typed, scoped and complete",
        "         -D              Dump user symbols",
        "         -DP             Dump Predefined system symbols",
        "         -I              output Include files' contents",
        "         -L              map all identifiers to Lower case",
        "         -M              use Pascal/MT+ specific translations",
        "         -NC             No Comments passed to output file",
        "         -Q              Quiet mode; suppress warnings",
        "         -Sdir\\          search dir\\ for .UNS symbol files",
        "         -Tnn            Tab nn columns in declarations",
        "         -Wdrive:        use drive: for Work/scratch files (ramdrive)",
        "         -#              don't translate lines starting with \"#\"",
    };
    for (auto line : lines) console.write_line(line);
}

void Translator::more_prompt() {
    console.write("\n");
    console.write("More: (Enter)=yes? ");
    console.flush();
    std::string answer = console.read_line().substr(0, 20);
    console.write("\n");
    if (!answer.empty() && upcase_char(answer[0]) == 'N') throw RunStop{0};
}

}  // namespace velt
