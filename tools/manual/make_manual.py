#!/usr/bin/env python3
"""Writes the manual pages korvel.1 and brindlemark.1 and the bash completion of korvel from the
programs' own --help texts, so that none of them can say anything --help does not.

    make_manual.py KORVEL BRINDLEMARK VERSION OUTPUT_FOLDER

A help text is read as: "usage:" lines, paragraphs separated by blank lines, one-word headings
ending in ':' ("Options:"), and items: a term (options, or a subcommand word) indented by at most two blanks and followed
by two or more blanks and its description, or alone on its line with the description indented
below it.
"""

import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

ITEM = re.compile(r"^ {0,2}(\S+(?: \S+)*?)(?: {2,}(\S.*))?$")
HEADING = re.compile(r"^[A-Z][a-z]+:$")
CONTINUATION = re.compile(r"^ {3,}(\S.*)$")


@dataclass
class Item:
    term: str
    description: list = field(default_factory=list)


@dataclass
class Help:
    usage: list = field(default_factory=list)
    # Each block is a paragraph (a list of lines), a heading (a str) or a list of Items.
    blocks: list = field(default_factory=list)


def run_help(program, *args):
    return subprocess.run([program, *args, "--help"], check=True, capture_output=True, text=True).stdout


def parse_help(text):
    help_text = Help()
    lines = text.rstrip("\n").split("\n")
    index = 0
    while index < len(lines) and (lines[index].startswith("usage: ") or lines[index].startswith("       ")):
        help_text.usage.append(lines[index][7:])
        index += 1
    block = None  # the block being read: a list of Items or of lines
    for line in lines[index:]:
        item = ITEM.match(line)
        in_items = bool(block) and isinstance(block[0], Item)
        if not line.strip():
            block = None
        elif in_items and CONTINUATION.match(line):
            block[-1].description.append(CONTINUATION.match(line).group(1))
        elif item and (item.group(2) or line.startswith("  -")):
            if not in_items:
                block = []
                help_text.blocks.append(block)
            block.append(Item(item.group(1), [item.group(2)] if item.group(2) else []))
        elif HEADING.match(line):
            help_text.blocks.append(line[:-1])
            block = None
        else:
            if block is None or in_items:
                block = []
                help_text.blocks.append(block)
            block.append(line.strip())
    return help_text


def roff(text):
    text = text.replace("\\", "\\e")
    return "\\&" + text if text.startswith((".", "'")) else text


def roff_term(term):
    """Options bold, their placeholders italic."""
    words = []
    for word in term.split(" "):
        word = roff(word).replace("-", "\\-")
        words.append(("\\fB" if word.startswith("\\-") or word.islower() else "\\fI") + word + "\\fR")
    return " ".join(words)


def roff_help(help_text):
    out = []
    for block in help_text.blocks:
        if isinstance(block, str):
            out += [".PP", f"\\fB{roff(block)}\\fR"]
        elif isinstance(block[0], Item):
            for item in block:
                out += [".TP", roff_term(item.term)] + [roff(line) for line in item.description]
        else:
            out += [".PP"] + [roff(line) for line in block]
    return out


def synopsis(usage_lines):
    out = []
    for line in usage_lines:
        program, _, rest = line.partition(" ")
        out += [".br", f"\\fB{program}\\fR {roff(rest)}"]
    return out[1:]


FILES = [
    ".SH FILES",
    ".TP",
    "\\fI~/.config/brindlemark/profile.ini\\fR",
    "The profile: recent files, window settings and the web search hosts ([Web Search]).",
    ".TP",
    "\\fI/usr/share/brindlemark/dict/\\fR",
    "The word dictionary generated from WordNet 3.0 and its licence.",
    ".TP",
    "\\fI~/.cache/brindlemark/temp/\\fR",
    "The pages written for the browser and the pages a web search downloads.",
    ".TP",
    "\\fI~/.local/state/brindlemark/Korvel.log\\fR",
    "The action log.",
    ".TP",
    "\\fIkeyphrase_outputs/NAME_keyphrase.txt\\fR",
    "The keyphrases of a document, in a folder beside it.",
    ".PP",
    "A program run from its build folder keeps its dictionary, temp/ and Korvel.log beside the",
    "executable instead. The XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_STATE_HOME variables move the",
    "folders under ~/.config, ~/.cache and ~/.local/state.",
    ".SH ENVIRONMENT",
    ".TP",
    "\\fBODBCINI\\fR, \\fBODBCSYSINI\\fR",
    "Where unixODBC finds the data source DB_Personalization that holds the thesaurus.",
]


def header(name, summary, version):
    return [f'.TH {name.upper()} 1 "" "Brindlemark {version}" "User Commands"', ".SH NAME",
            f"{name} \\- {roff(summary)}"]


def korvel_page(korvel, version, commands):
    top = parse_help(run_help(korvel))
    out = header("korvel", "find the keyphrases of plain-text, HTML, PDF, DOCX, ODT and EPUB documents", version)
    out += [".SH SYNOPSIS"] + synopsis(top.usage)
    out += [".SH DESCRIPTION"] + [roff(line) for line in top.blocks[0]]
    out += [".PP", "Every command prints its own help with \\fB\\-\\-help\\fR, which this page repeats."]
    out += [".SH COMMANDS"]
    for name, summary, help_text in commands:
        out += [f".SS {name}", roff(summary[0].upper() + summary[1:]) + ".", ".PP"] + synopsis(help_text.usage)
        out += roff_help(help_text)
    out += FILES + [".SH SEE ALSO", "\\fBbrindlemark\\fR(1)"]
    return "\n".join(out) + "\n"


def brindlemark_page(brindlemark, version):
    help_text = parse_help(run_help(brindlemark))
    out = header("brindlemark", "the desktop program that finds, shows and corrects keyphrases", version)
    out += [".SH SYNOPSIS"] + synopsis(help_text.usage) + [".SH DESCRIPTION"] + roff_help(help_text)
    out += FILES + [".SH SEE ALSO", "\\fBkorvel\\fR(1)"]
    return "\n".join(out) + "\n"


def options_of(help_text):
    """(option, placeholder or None) for every option the help lists."""
    options = []
    for block in help_text.blocks:
        if isinstance(block, list) and block and isinstance(block[0], Item):
            words = [word.rstrip(",") for item in block for word in item.term.split(" ")]
            for index, word in enumerate(words):
                if word.startswith("-"):
                    following = words[index + 1] if index + 1 < len(words) else None
                    options.append((word, following if following and not following.startswith("-") else None))
    return options


def subcommands_of(name, help_text):
    """The literal words after the command's name in its usage lines: init|list|recalc, show, copy."""
    words = []
    for line in help_text.usage:
        parts = line.split(" ")
        if len(parts) > 2 and parts[1] == name and re.fullmatch(r"[a-z|]+", parts[2]):
            words += parts[2].split("|")
    return words


def completion(commands):
    cases = []
    for name, _, help_text in commands:
        options = options_of(help_text)
        flags = " ".join(option for option, _ in options)
        values = []
        for option, placeholder in options:
            if placeholder and "|" in placeholder:
                values.append(f'      {option}) choices="{placeholder.replace("|", " ")}" ;;')
            elif placeholder == "DIR":
                values.append(f"      {option}) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;")
            elif placeholder:
                values.append(f"      {option}) return ;;")
        subcommands = " ".join(subcommands_of(name, help_text))
        cases.append(f"    {name})\n"
                     f"      flags=\"{flags}\"\n"
                     f"      subcommands=\"{subcommands}\"\n"
                     f"      case \"$prev\" in\n" + "\n".join(values) + ("\n" if values else "") +
                     "      esac\n"
                     "      ;;")
    names = " ".join(name for name, _, _ in commands)
    return f"""# bash completion for korvel, generated from korvel's own --help texts.
_korvel() {{
  local cur=${{COMP_WORDS[COMP_CWORD]}} prev=${{COMP_WORDS[COMP_CWORD-1]}}
  local flags="" subcommands="" choices=""
  if ((COMP_CWORD == 1)); then
    COMPREPLY=($(compgen -W "{names} --help" -- "$cur"))
    return
  fi
  case "${{COMP_WORDS[1]}}" in
{chr(10).join(cases)}
  esac
  if [[ -n $choices ]]; then
    COMPREPLY=($(compgen -W "$choices" -- "$cur"))
  elif [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$flags --help" -- "$cur"))
  elif ((COMP_CWORD == 2)) && [[ -n $subcommands ]]; then
    COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
  else
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}}
complete -F _korvel korvel
"""


def main():
    korvel, brindlemark, version, output = sys.argv[1:5]
    output = Path(output)
    output.mkdir(parents=True, exist_ok=True)
    listing = run_help(korvel)
    commands = []
    for line in listing.split("\n"):
        if line.startswith("  ") and "\t" in line:
            name, summary = line.strip().split("\t", 1)
            commands.append((name, summary, parse_help(run_help(korvel, name))))
    if not commands:
        sys.exit("make_manual.py: 'korvel --help' lists no commands")
    (output / "korvel.1").write_text(korvel_page(korvel, version, commands))
    (output / "brindlemark.1").write_text(brindlemark_page(brindlemark, version))
    (output / "korvel").write_text(completion(commands))


if __name__ == "__main__":
    main()
