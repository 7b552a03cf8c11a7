#!/usr/bin/env python3
"""Writes the document fixtures of the reader tests into a folder (standard library only).

Each file is small and shows one thing a reader must get right:
  two-columns.pdf     two columns, a running header, page numbers, line-end hyphens, a ligature
  one-column.pdf      one column, paragraphs, the title in the metadata
  encrypted.pdf       needs a password (RC4, the standard security handler)
  truncated.pdf       one-column.pdf cut off before its pages
  report.docx         title, headings, a table, a footnote, a tracked deletion and insertion
  report.odt          the same in OpenDocument
  book.epub           two chapters, listed in the manifest out of spine order, one name escaped
  zip-bomb.docx       document.xml unpacks to 1,000 times its packed size
  huge-entry.docx     document.xml claims to unpack to 300 MB
  external-entity.docx  document.xml declares an external entity and uses it
    make_fixtures.py OUTDIR
"""
import hashlib
import io
import struct
import sys
import zipfile
from pathlib import Path

# PDF ---------------------------------------------------------------------------------------------

FONT = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
        b"/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128 /fi /fl] >> >>")


def pdf_string(text):
    return b"(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)").encode("latin-1") + b")"


def content(lines):
    """lines: (x, y, size, text), text in the font's encoding."""
    out = [b"BT"]
    for x, y, size, text in lines:
        out.append(b"/F1 %d Tf 1 0 0 1 %d %d Tm " % (size, x, y) + pdf_string(text) + b" Tj")
    out.append(b"ET")
    return b"\n".join(out)


def encode_line(text):
    # The fi ligature goes in as byte 128 of the font's encoding.
    return text.replace("ﬁ", "\x80")


def pdf(pages, info=None, encrypt=None):
    """pages: list of content lines per page. Returns the file's bytes."""
    objects = []  # index i holds object i + 1

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    page_tree = add(None)
    font = add(FONT)
    kids = []
    for lines in pages:
        stream = content([(x, y, s, encode_line(t)) for x, y, s, t in lines])
        contents = add(("stream", stream))
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 %d 0 R >> >> "
                        b"/Contents %d 0 R >>" % (page_tree, font, contents)))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % page_tree
    objects[page_tree - 1] = (b"<< /Type /Pages /Count %d /Kids [" % len(kids) +
                              b" ".join(b"%d 0 R" % k for k in kids) + b"] >>")
    info_ref = add(b"<< /Title " + pdf_string(info) + b" >>") if info else None
    file_id = hashlib.md5(repr(pages).encode()).digest()
    encrypt_ref = None
    key = None
    if encrypt:
        key, encrypt_dict = standard_security(encrypt, file_id)
        encrypt_ref = add(encrypt_dict)

    out = io.BytesIO()
    out.write(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(out.tell())
        out.write(b"%d 0 obj\n" % number)
        if isinstance(body, tuple):
            data = body[1]
            if key and number != encrypt_ref:
                data = rc4(object_key(key, number), data)
            out.write(b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
        else:
            if key and info_ref == number:
                title = rc4(object_key(key, number), info.encode("latin-1"))
                body = b"<< /Title <" + title.hex().encode() + b"> >>"
            out.write(body)
        out.write(b"\nendobj\n")
    xref = out.tell()
    out.write(b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1))
    for offset in offsets:
        out.write(b"%010d 00000 n \n" % offset)
    trailer = b"<< /Size %d /Root %d 0 R" % (len(objects) + 1, catalog)
    if info_ref:
        trailer += b" /Info %d 0 R" % info_ref
    if encrypt_ref:
        trailer += b" /Encrypt %d 0 R" % encrypt_ref
    trailer += b" /ID [<" + file_id.hex().encode() + b"> <" + file_id.hex().encode() + b">] >>"
    out.write(b"trailer\n" + trailer + b"\nstartxref\n%d\n%%%%EOF\n" % xref)
    return out.getvalue()


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


PADDING = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")


def standard_security(user_password, file_id, owner_password="owner secret"):
    """Revision 2 (40-bit RC4): the file key and the /Encrypt dictionary for a user password."""
    owner_key = hashlib.md5((owner_password.encode() + PADDING)[:32]).digest()[:5]
    owner = rc4(owner_key, (user_password.encode() + PADDING)[:32])
    permissions = -4
    key = hashlib.md5((user_password.encode() + PADDING)[:32] + owner + struct.pack("<i", permissions) +
                      file_id).digest()[:5]
    user = rc4(key, PADDING)
    encrypt = (b"<< /Filter /Standard /V 1 /R 2 /O <" + owner.hex().encode() + b"> /U <" + user.hex().encode() +
               b"> /P %d >>" % permissions)
    return key, encrypt


def object_key(key, number):
    return hashlib.md5(key + struct.pack("<i", number)[:3] + b"\x00\x00").digest()[:10]


def column(x, top, texts, size=10, leading=12):
    return [(x, top - i * leading, size, t) for i, t in enumerate(texts)]


def two_column_pdf():
    header = "Journal of Reading Order Studies, Volume 3"
    left1 = ["Automatic keyphrase extraction finds", "the phrases that describe a docu-",
             "ment best. Good index terms help", "readers find papers. Term index-",
             "ing depends on clean text, and", "the word co-", "occurrence statistics need whole",
             "words. Text classiﬁcation uses the", "same ideas and the same index."]
    right1 = ["The right column starts here and", "continues the argument about", "reading order. A reader that reads",
              "across both columns mixes the", "sentences of the two columns", "together into nonsense."]
    left2 = ["The second page goes on with the", "left column first. Indexing of", "scanned pages is out of scope."]
    right2 = ["The right column of the second", "page ends the paper."]
    page1 = [(72, 760, 9, header), (72, 700, 18, "Reading Two Column Papers")]
    page1 += column(72, 660, left1) + column(330, 660, right1) + [(300, 40, 9, "1")]
    page2 = [(72, 760, 9, header)] + column(72, 700, left2) + column(330, 700, right2) + [(300, 40, 9, "2")]
    return pdf([page1, page2])


ONE_COLUMN = [
    [(72, 700, 12, "Quarterly report on thesaurus growth."), (72, 686, 12, "The thesaurus grew by two hundred terms."),
     (72, 650, 12, "A second paragraph starts after a wider gap."), (72, 636, 12, "It ends the report.")],
]


def one_column_pdf():
    return pdf(ONE_COLUMN, info="Thesaurus Growth Report")


# Zip formats -------------------------------------------------------------------------------------

def write_zip(path, entries, first_stored=None):
    """entries: name -> text or bytes; first_stored: (name, bytes) written first, uncompressed."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        if first_stored:
            archive.writestr(zipfile.ZipInfo(first_stored[0]), first_stored[1], compress_type=zipfile.ZIP_STORED)
        for name, data in entries.items():
            archive.writestr(name, data)


W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                 'content-types"><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-'
                 'officedocument.wordprocessingml.document.main+xml"/></Types>')


def docx_paragraph(text, style=None):
    properties = f'<w:pPr><w:pStyle w:val="{style}"/></w:pPr>' if style else ""
    return f"<w:p>{properties}<w:r><w:t>{text}</w:t></w:r></w:p>"


def docx_body():
    return (
        docx_paragraph("Annual Indexing Report", "Title") +
        docx_paragraph("Introduction", "Heading1") +
        '<w:p><w:r><w:t xml:space="preserve">Controlled vocabularies </w:t></w:r>'
        '<w:del w:id="1" w:author="A"><w:r><w:delText>never mention this removed sentence. </w:delText></w:r></w:del>'
        '<w:ins w:id="2" w:author="A"><w:r><w:t xml:space="preserve">improve subject indexing</w:t></w:r></w:ins>'
        '<w:r><w:t>.</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r></w:p>' +
        '<w:tbl><w:tr><w:tc>' + docx_paragraph("Term") + '</w:tc><w:tc>' + docx_paragraph("Weight") +
        '</w:tc></w:tr><w:tr><w:tc>' + docx_paragraph("digital library") + '</w:tc><w:tc>' +
        docx_paragraph("0.8") + '</w:tc></w:tr></w:tbl>' +
        docx_paragraph("Results", "Heading1") +
        docx_paragraph("The thesaurus now holds every reviewed keyphrase."))


def docx(body, extra=None):
    entries = {"[Content_Types].xml": CONTENT_TYPES,
               "word/document.xml": f'<?xml version="1.0" encoding="UTF-8"?><w:document {W}><w:body>{body}'
                                    '</w:body></w:document>'}
    entries.update(extra or {})
    return entries


def report_docx(path):
    footnotes = (f'<?xml version="1.0" encoding="UTF-8"?><w:footnotes {W}>'
                 '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
                 '<w:footnote w:id="1">' + docx_paragraph("Indexing standards are listed in the appendix.") +
                 '</w:footnote></w:footnotes>')
    core = ('<?xml version="1.0" encoding="UTF-8"?><cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/'
            'package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">'
            '<dc:title>Indexing Report 2026</dc:title></cp:coreProperties>')
    write_zip(path, docx(docx_body(), {"word/footnotes.xml": footnotes, "docProps/core.xml": core}))


ODF = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
       'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/"')


def report_odt(path):
    content = (
        f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {ODF}><office:body><office:text>'
        '<text:tracked-changes><text:changed-region text:id="c1"><text:deletion><office:change-info/>'
        '<text:p>never mention this removed sentence.</text:p></text:deletion></text:changed-region>'
        '</text:tracked-changes>'
        '<text:h text:outline-level="1">Annual Indexing Report</text:h>'
        '<text:p>Controlled vocabularies<text:s/><text:change text:change-id="c1"/>improve subject indexing.'
        '<text:note text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body>'
        '<text:p>Indexing standards are listed in the appendix.</text:p></text:note-body></text:note></text:p>'
        '<table:table><table:table-row><table:table-cell><text:p>Term</text:p></table:table-cell>'
        '<table:table-cell><text:p>Weight</text:p></table:table-cell></table:table-row>'
        '<table:table-row><table:table-cell><text:p>digital library</text:p></table:table-cell>'
        '<table:table-cell><text:p>0.8</text:p></table:table-cell></table:table-row></table:table>'
        '<text:h text:outline-level="2">Results</text:h>'
        '<text:p>The thesaurus now holds every<text:tab/>reviewed keyphrase.</text:p>'
        '</office:text></office:body></office:document-content>')
    write_zip(path, {"content.xml": content}, ("mimetype", b"application/vnd.oasis.opendocument.text"))


def chapter(title, paragraphs):
    body = "".join(f"<p>{p}</p>" for p in paragraphs)
    return (f'<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE html><html xmlns="http://www.w3.org/1999/xhtml">'
            f'<head><title>{title}</title></head><body><h1>{title}</h1>{body}</body></html>')


def book_epub(path):
    container = ('<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
                 '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
                 '</rootfiles></container>')
    opf = ('<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>A Book of Two Chapters</dc:title>'
           '</metadata><manifest>'
           '<item id="two" href="Text/chapter%202.xhtml" media-type="application/xhtml+xml"/>'
           '<item id="one" href="Text/chapter1.xhtml" media-type="application/xhtml+xml"/>'
           '<item id="css" href="style.css" media-type="text/css"/>'
           '</manifest><spine><itemref idref="one"/><itemref idref="two"/></spine></package>')
    write_zip(path, {
        "META-INF/container.xml": container, "OEBPS/content.opf": opf, "OEBPS/style.css": "p { margin: 0 }",
        "OEBPS/Text/chapter1.xhtml": chapter("First Chapter", ["Library catalogues&nbsp;list every book."]),
        "OEBPS/Text/chapter 2.xhtml": chapter("Second Chapter", ["Subject headings group related books."]),
    }, ("mimetype", b"application/epub+zip"))


def zip_bomb(path):
    padding = " " * (20 << 20)
    write_zip(path, docx(docx_paragraph("tiny") + f"<!-- {padding} -->"))


def huge_entry(path):
    """A stored entry whose recorded size is raised to 300 MB after writing: the cap is checked
    against what the archive claims, before anything is unpacked."""
    buffer = io.BytesIO()
    body = docx(docx_paragraph("claims to be huge"))
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        for name, data in body.items():
            archive.writestr(name, data)
    data = bytearray(buffer.getvalue())
    name = b"word/document.xml"
    claimed = struct.pack("<I", 300 << 20)
    at = 0
    while (at := data.find(name, at)) >= 0:
        if data[at - 30:at - 26] == b"PK\x03\x04":
            data[at - 8:at - 4] = claimed      # local header: uncompressed size
        elif data[at - 46:at - 42] == b"PK\x01\x02":
            data[at - 22:at - 18] = claimed    # central directory: uncompressed size
        at += len(name)
    Path(path).write_bytes(bytes(data))


def external_entity(path):
    body = docx_paragraph("&secret;")
    entries = docx(body)
    entries["word/document.xml"] = entries["word/document.xml"].replace(
        "?>", '?><!DOCTYPE w:document [<!ENTITY secret SYSTEM "file:///etc/passwd">]>', 1)
    write_zip(path, entries)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "two-columns.pdf").write_bytes(two_column_pdf())
    one = one_column_pdf()
    (out / "one-column.pdf").write_bytes(one)
    (out / "truncated.pdf").write_bytes(one[:one.find(b"3 0 obj")])
    (out / "encrypted.pdf").write_bytes(pdf(ONE_COLUMN, info="Secret Report", encrypt="letmein"))
    report_docx(out / "report.docx")
    report_odt(out / "report.odt")
    book_epub(out / "book.epub")
    zip_bomb(out / "zip-bomb.docx")
    huge_entry(out / "huge-entry.docx")
    external_entity(out / "external-entity.docx")


if __name__ == "__main__":
    main()
