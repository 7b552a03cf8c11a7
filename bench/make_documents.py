#!/usr/bin/env python3
"""Makes PDF, DOCX, ODT and EPUB versions of plain-text documents for bench/document_formats.sh.

    make_documents.py pdf|docx|odt|epub IN_DIR OUT_DIR    each IN_DIR/NAME.txt as OUT_DIR/NAME.<format>
    make_documents.py bigpdf IN_DIR OUT_FILE PAGES         one PDF of PAGES pages from the texts in turn
    make_documents.py joined-docx|joined-odt|joined-epub IN_DIR OUT_FILE   one document of all the texts

PDFs are set as papers are: the first line as a title across the page, the text in two columns of
9-point Helvetica, long words hyphenated at line ends, "fi" as its ligature glyph, a running header
and a page number on every page. Paragraphs: a short line ends one; a line without a final mark
and under 40 characters is a heading. Characters outside Latin-1 become '?' in PDFs.
Builds on the PDF and zip writers of tests/documents/make_fixtures.py.
"""
import html
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "documents"))
import make_fixtures as fixtures  # noqa: E402

# Helvetica's advance widths (per 1000 units of the font size) for the characters we set.
WIDTHS = dict(zip(" !\"#$%&'()*+,-./0123456789:;<=>?@", [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584,
                                                         278, 333, 278, 278] + [556] * 10 + [278, 278, 584, 584, 584,
                                                                                             556, 1015]))
WIDTHS.update(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ", [667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722,
                                                 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611]))
WIDTHS.update(zip("abcdefghijklmnopqrstuvwxyz", [556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556,
                                                 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500]))

PAGE_WIDTH, PAGE_HEIGHT, MARGIN, GUTTER = 612, 792, 54, 18
COLUMN = (PAGE_WIDTH - 2 * MARGIN - GUTTER) / 2
SIZE, LEADING = 9, 11
HEADER = "Proceedings of the Development Set"


def width(text, size=SIZE):
    return sum(WIDTHS.get(c, 600) for c in text) * size / 1000


def latin(text):
    return text.encode("latin-1", "replace").decode("latin-1")


def paragraphs(text):
    """The document's title and its paragraphs (headings among them)."""
    lines = [line.strip() for line in text.splitlines()]
    lines = [line for line in lines if line]
    title, body = (lines[0], lines[1:]) if lines else ("", [])
    out, current = [], []
    for line in body:
        heading = len(line) < 40 and not line.endswith((".", ",", ";", ":"))
        if heading:
            if current:
                out.append(" ".join(current))
            out.append(line)
            current = []
            continue
        current.append(line)
        if len(line) < 45 and line.endswith("."):
            out.append(" ".join(current))
            current = []
    if current:
        out.append(" ".join(current))
    return title, out


def hyphen_point(word, room):
    """Where to break a long word so that its first part and a hyphen fit in `room` points."""
    if len(word) < 7 or not word.isalpha():
        return 0
    vowels = "aeiouy"
    for at in range(len(word) - 3, 2, -1):
        if width(word[:at] + "-") <= room and word[at - 1] in vowels and word[at] not in vowels:
            return at
    return 0


def set_lines(paragraph):
    """A paragraph broken into lines of a column, long words hyphenated at line ends."""
    lines, line = [], ""
    for word in paragraph.split():
        candidate = (line + " " + word).strip()
        if width(candidate) <= COLUMN:
            line = candidate
            continue
        at = hyphen_point(word, COLUMN - width(line + " ")) if line else 0
        if at:
            lines.append(line + " " + word[:at] + "-")
            word = word[at:]
        elif line:
            lines.append(line)
        while width(word) > COLUMN:  # a word longer than a column: cut it
            cut = max(1, int(len(word) * COLUMN / width(word)) - 1)
            lines.append(word[:cut])
            word = word[cut:]
        line = word
    if line:
        lines.append(line)
    return lines


def ligatures(text):
    return text.replace("fi", "\ufb01")


def paper_pages(texts, page_limit=None):
    """Pages of (x, y, size, text) for the texts, each starting on a new page with its title."""
    pages = []
    top = PAGE_HEIGHT - MARGIN - 30
    bottom = MARGIN + 20

    def new_page():
        pages.append([(MARGIN, PAGE_HEIGHT - 36, 8, HEADER)])
        return top

    for text in texts:
        title, body = paragraphs(latin(text))
        y = new_page()
        pages[-1].append((MARGIN, y, 16, title[:70]))
        y -= 36
        column, column_top = 0, y
        for paragraph in body:
            for line in set_lines(paragraph):
                if y < bottom:
                    if column == 0:
                        column, y = 1, column_top
                    else:
                        y = new_page()
                        column, column_top = 0, y
                x = MARGIN + column * (COLUMN + GUTTER)
                pages[-1].append((x, y, SIZE, ligatures(line)))
                y -= LEADING
            y -= LEADING / 2
            if page_limit and len(pages) >= page_limit:
                break
        if page_limit and len(pages) >= page_limit:
            break
    for number, page in enumerate(pages, start=1):
        page.append((PAGE_WIDTH / 2 - 5, 30, 8, str(number)))
    return pages


def escaped(text):
    return html.escape(text, quote=False)


def write_docx(path, title, body):
    xml = fixtures.docx_paragraph(escaped(title), "Title") + "".join(
        fixtures.docx_paragraph(escaped(p)) for p in body)
    fixtures.write_zip(path, fixtures.docx(xml))


def write_odt(path, title, body):
    paragraphs_xml = f'<text:h text:outline-level="1">{escaped(title)}</text:h>' + "".join(
        f"<text:p>{escaped(p)}</text:p>" for p in body)
    content = (f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {fixtures.ODF}><office:body>'
               f"<office:text>{paragraphs_xml}</office:text></office:body></office:document-content>")
    fixtures.write_zip(path, {"content.xml": content}, ("mimetype", b"application/vnd.oasis.opendocument.text"))


def write_epub(path, title, body):
    container = ('<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
                 '<rootfiles><rootfile full-path="book.opf" media-type="application/oebps-package+xml"/>'
                 '</rootfiles></container>')
    opf = ('<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0"><metadata '
           f'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>{escaped(title)}</dc:title></metadata><manifest>'
           '<item id="c" href="c.xhtml" media-type="application/xhtml+xml"/></manifest>'
           '<spine><itemref idref="c"/></spine></package>')
    fixtures.write_zip(path, {"META-INF/container.xml": container, "book.opf": opf,
                              "c.xhtml": fixtures.chapter(escaped(title), [escaped(p) for p in body])},
                       ("mimetype", b"application/epub+zip"))


def main():
    kind, source = sys.argv[1], Path(sys.argv[2])
    texts = sorted(source.glob("*.txt"))
    if kind == "bigpdf":
        pages = paper_pages((t.read_text(encoding="utf-8") for t in texts), int(sys.argv[4]))
        Path(sys.argv[3]).write_bytes(fixtures.pdf(pages))
        return
    writers = {"docx": write_docx, "odt": write_odt, "epub": write_epub}
    if kind.startswith("joined-"):
        body = []
        for text_file in texts:
            title, paragraphs_of_text = paragraphs(text_file.read_text(encoding="utf-8"))
            body += [title] + paragraphs_of_text
        writers[kind[len("joined-"):]](Path(sys.argv[3]), "Joined documents", body)
        return
    out = Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    for text_file in texts:
        text = text_file.read_text(encoding="utf-8")
        target = out / (text_file.stem + "." + kind)
        if kind == "pdf":
            target.write_bytes(fixtures.pdf(paper_pages([text])))
            continue
        title, body = paragraphs(text)
        writers[kind](target, title, body)


if __name__ == "__main__":
    main()
