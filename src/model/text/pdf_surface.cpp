/*
 * Renders the layouts' drawing calls into an in-memory PDF file. Each text or line call converts
 * twips, measured from the top left of the printable area, into points from the page's bottom left
 * and appends operators to the current page's content stream. That page is begun lazily by the
 * first drawing after newPage. Text is converted to Windows-1252, measured and kerned with the
 * standard fonts' metrics, and each font used is recorded in first-use order. document() then
 * numbers the catalog, page tree, shared resources, fonts, pages and information object, writing
 * each through ObjectWriter, which records byte offsets for the closing cross-reference table.
 */
#include "model/text/pdf_surface.h"

#include "model/text/text_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace tailgate {
namespace {

// US Letter in points, and the margin a printer leaves (as the desktop
// program's PDF printouts keep it).
constexpr double LetterShortSide = 612;
constexpr double LetterLongSide = 792;
constexpr double MarginPoints = 18;
// Twips per point: 1440 twips per inch over 72 points per inch.
constexpr double TwipsPerPoint = 20;

double PaperWidth(bool landscape)
{
    return landscape ? LetterLongSide : LetterShortSide;
}

double PaperHeight(bool landscape)
{
    return landscape ? LetterShortSide : LetterLongSide;
}

// A number as PDF writes it: at most three decimals, no exponent, no
// trailing zeros, whatever the locale.
std::string Number(double value)
{
    std::array<char, 32> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 3);
    std::string text(digits.data(), end);
    // Fixed notation with three decimals turns 12.5 into "12.500". The trailing zeros and then a
    // bare point are trimmed, giving "12.5", and 3.0 gives "3". A value that rounds to negative
    // zero reads "-0" and is mapped to "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// Windows-1252 bytes as a PDF literal string: the delimiters and the
// backslash escaped, control bytes as octal so no line break can slip in.
std::string LiteralString(std::string_view bytes)
{
    std::string out = "(";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the parentheses and the backslash need escaping in a literal string. A byte under
        // 32, or 127, becomes a three-digit octal escape, so a tab (9) is written \011.
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += c;
        } else if (byte < 32 || byte == 127) {
            std::array<char, 5> octal{};
            std::snprintf(octal.data(), octal.size(), "\\%03o", byte);
            out += octal.data();
        } else {
            out += c;
        }
    }
    return out + ")";
}

// How much closer (negative) or further apart a font sets two codes.
int Kerning(const BaseFontMetrics& metrics, unsigned char left, unsigned char right)
{
    // Binary search, so metrics.kerning must be sorted by left code and then right code, or pairs
    // are missed. A pair that is not listed kerns by 0.
    const auto pair = std::lower_bound(metrics.kerning.begin(), metrics.kerning.end(), std::pair{left, right},
                                       [](const KernPair& p, const std::pair<unsigned char, unsigned char>& codes) {
                                           return std::pair{p.left, p.right} < codes;
                                       });
    return pair != metrics.kerning.end() && pair->left == left && pair->right == right ? pair->adjust : 0;
}

// The text as a TJ array: runs of bytes, with the kerning between them.
std::string KernedText(const BaseFontMetrics& metrics, const std::string& bytes)
{
    std::string out = "[";
    std::size_t run = 0;
    // The loop runs one past the last byte so the final run is always flushed. A byte whose
    // kerning with the byte before it is zero joins the current run. A nonzero pair closes the run
    // and writes the adjustment negated, because TJ moves the next glyph left for positive
    // numbers. With "AVA", A-V kerned -80 and V-A not kerned, the output is [(A) 80 (VA)] TJ.
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        const int adjust = i < bytes.size()
            ? Kerning(metrics, static_cast<unsigned char>(bytes[i - 1]), static_cast<unsigned char>(bytes[i]))
            : 0;
        if (adjust == 0 && i < bytes.size())
            continue;
        out += LiteralString(std::string_view(bytes).substr(run, i - run));
        if (adjust != 0)
            out += ' ' + std::to_string(-adjust) + ' ';
        run = i;
    }
    return out + "] TJ";
}

std::string FontResourceName(BaseFont font)
{
    // The resource name follows the enum value, so a font gets the same /F name on every page and
    // in the shared resources.
    return "/F" + std::to_string(static_cast<int>(font));
}

std::string FontObject(BaseFont font)
{
    const BaseFontMetrics& metrics = MetricsOf(font);
    std::string widths;
    // Widths run from FirstWidthCode to LastWidthCode, and a new line starts every 16 entries to
    // keep lines short.
    for (std::size_t i = 0; i < metrics.widths.size(); ++i) {
        widths += i % 16 == 0 ? '\n' : ' ';
        widths += std::to_string(metrics.widths[i]);
    }
    return "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(metrics.pdfName)
        + " /Encoding /WinAnsiEncoding /FirstChar " + std::to_string(FirstWidthCode) + " /LastChar "
        + std::to_string(LastWidthCode) + "\n/Widths [" + widths + "] >>";
}

std::string Stream(const std::string& content)
{
    // /Length is the byte count of the content. A page's content stream ends in the newline of its
    // last operator, before endstream.
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream";
}

// Writes numbered objects and remembers where each starts, for the
// cross-reference table.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : m_out(out) { }

    // Records the byte offset where the object's header starts. The vector grows to fit the
    // number, and a number that is never added keeps offset 0.
    void add(int number, const std::string& body)
    {
        if (static_cast<std::size_t>(number) >= m_offsets.size())
            m_offsets.resize(static_cast<std::size_t>(number) + 1);
        m_offsets[static_cast<std::size_t>(number)] = m_out.size();
        m_out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    void finish(int root, int info)
    {
        // Each cross-reference entry is exactly 20 bytes: ten offset digits, the generation, type
        // n and a two-byte line end. Entry 0 heads the free list with generation 65535 and is
        // counted in /Size, so three objects give /Size 4. startxref names the byte where xref
        // begins.
        const std::size_t xref = m_out.size();
        m_out += "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
        for (std::size_t number = 1; number < m_offsets.size(); ++number) {
            std::array<char, 24> entry{};
            std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", m_offsets[number]);
            m_out += entry.data();
        }
        m_out += "trailer\n<< /Size " + std::to_string(m_offsets.size()) + " /Root " + std::to_string(root)
            + " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    }

private:
    std::string& m_out;
    // Starts with one slot, so object numbers index it directly and object 0 stays the free entry.
    std::vector<std::size_t> m_offsets{0};
};

}  // namespace

BaseFont BaseFontFor(const PrintFont& font)
{
    int family = static_cast<int>(BaseFont::Helvetica);
    if (font.name == "Courier New" || font.name == "Fixedsys")
        family = static_cast<int>(BaseFont::Courier);
    else if (font.name == "Times New Roman")
        family = static_cast<int>(BaseFont::TimesRoman);
    // The result relies on each family's four enum values lying in order as regular, italic, bold,
    // bold italic. Times New Roman at weight 700 and italic gives TimesRoman + 3. Weight 600
    // counts as bold; 599 does not.
    const int bold = font.weight >= 600 ? 2 : 0;
    const int italic = font.italic ? 1 : 0;
    return static_cast<BaseFont>(family + bold + italic);
}

PdfSurface::PdfSurface()
{
    // Makes m_baseFont match the default PrintFont, so m_font and m_baseFont agree before any
    // setFont call.
    setFont(PrintFont{});
}

void PdfSurface::setFont(const PrintFont& font)
{
    m_font = font;
    m_baseFont = BaseFontFor(font);
}

double PdfSurface::textWidth(std::string_view text) const
{
    const std::string bytes = Utf8ToCp1252(text);
    double thousandths = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        // Codes below FirstWidthCode add no width. Kerning between each pair is added too, so the
        // measure matches what KernedText sets. A width of 500 at 10 points gives 500 × 10 × 20 /
        // 1000 = 100 twips.
        if (code >= FirstWidthCode)
            thousandths += metrics().widths[static_cast<std::size_t>(code - FirstWidthCode)];
        if (i > 0)
            thousandths += Kerning(metrics(), static_cast<unsigned char>(bytes[i - 1]), code);
    }
    return thousandths * m_font.size * TwipsPerPoint / 1000;
}

double PdfSurface::textHeight() const
{
    // The line height is ascent plus descent, with no extra leading.
    return (metrics().ascent + metrics().descent) * m_font.size * TwipsPerPoint / 1000;
}

std::string& PdfSurface::canvas()
{
    // The page takes its orientation from m_landscape at the moment of the first drawing, not at
    // the moment of newPage.
    if (m_pagePending) {
        // Square line ends, as the desktop's pen draws them.
        m_pages.push_back({m_landscape, "2 J\n"});
        m_pagePending = false;
    }
    return m_pages.back().content;
}

double PdfSurface::pointsX(double x) const
{
    return MarginPoints + x / TwipsPerPoint;
}

double PdfSurface::pointsY(double y) const
{
    // PDF's origin is the bottom left, so y is flipped. On a portrait page, y = 1440 twips gives
    // 792 − 18 − 72 = 702 points. It reads the last page, so it must be called after canvas() has
    // begun that page.
    return PaperHeight(m_pages.back().landscape) - MarginPoints - y / TwipsPerPoint;
}

void PdfSurface::strokeLine(std::string& out, double x1, double y1, double x2, double y2, double widthPoints) const
{
    out += Number(widthPoints) + " w " + Number(pointsX(x1)) + " " + Number(pointsY(y1)) + " m " + Number(pointsX(x2))
        + " " + Number(pointsY(y2)) + " l S\n";
}

void PdfSurface::printInline(std::string_view text)
{
    const double width = textWidth(text);
    // An empty text begins no page and records no font; m_x still advances by its width, which is
    // 0.
    if (!text.empty()) {
        std::string& out = canvas();
        // A linear search keeps the fonts in first-use order, and that order fixes the font object
        // numbers in document().
        if (std::find(m_usedFonts.begin(), m_usedFonts.end(), m_baseFont) == m_usedFonts.end())
            m_usedFonts.push_back(m_baseFont);
        const double toTwips = m_font.size * TwipsPerPoint / 1000;
        // m_y is the top of the line; the baseline lies the font's ascent below it, in twips.
        const double baseline = m_y + metrics().ascent * toTwips;
        out += "BT " + FontResourceName(m_baseFont) + " " + Number(m_font.size) + " Tf " + Number(pointsX(m_x)) + " "
            + Number(pointsY(baseline)) + " Td " + KernedText(metrics(), Utf8ToCp1252(text)) + " ET\n";
        if (m_font.underline) {
            const double thickness = metrics().underlineThickness * toTwips;
            const double y = baseline + metrics().underlinePosition * toTwips + thickness / 2;
            // Butt caps are used for the underline so it spans exactly the measured width, and
            // square caps are restored after it. The stroke is centred on y, which is why half the
            // thickness is added to the offset from the baseline.
            out += "0 J ";
            strokeLine(out, m_x, y, m_x + width, y, thickness / TwipsPerPoint);
            out += "2 J\n";
        }
    }
    m_x += width;
}

void PdfSurface::print(std::string_view text)
{
    printInline(text);
    m_x = 0;
    m_y += textHeight();
}

void PdfSurface::drawLine(double x1, double y1, double x2, double y2)
{
    std::string& out = canvas();
    strokeLine(out, x1, y1, x2, y2, m_penWidth / TwipsPerPoint);
}

double PdfSurface::pageWidth() const
{
    // In portrait the area is (612 − 36) × 20 = 11520 twips wide and (792 − 36) × 20 = 15120 twips
    // high. Both sizes use m_landscape, the orientation the next page will take, not that of the
    // current page.
    return (PaperWidth(m_landscape) - 2 * MarginPoints) * TwipsPerPoint;
}

double PdfSurface::pageHeight() const
{
    return (PaperHeight(m_landscape) - 2 * MarginPoints) * TwipsPerPoint;
}

void PdfSurface::newPage()
{
    // The page is begun only when something is drawn on it.
    m_pagePending = true;
    // Calling newPage twice with nothing drawn in between still yields only one page.
    m_x = 0;
    m_y = 0;
}

void PdfSurface::endDocument()
{
    // A later drawing begins a fresh page in the same file, so several layouts accumulate in one
    // document.
    newPage();
}

std::string PdfSurface::document() const
{
    // Objects: 1 the catalog, 2 the page tree, 3 the resources every page
    // shares, then the fonts used, then each page and its content.
    constexpr int Catalog = 1;
    constexpr int PageTree = 2;
    constexpr int Resources = 3;
    const int firstFont = 4;
    // Each page takes two numbers: the page, then its content stream. With 2 fonts and 3 pages,
    // the fonts are 4 and 5, the pages 6, 8 and 10, the contents 7, 9 and 11, and the information
    // object 12.
    const int firstPage = firstFont + static_cast<int>(m_usedFonts.size());

    // The second header line is a comment of bytes above 127, which marks the file as binary.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    ObjectWriter writer(pdf);
    writer.add(Catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // With no pages drawn, the tree has an empty /Kids and /Count 0.
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            kids += ' ';
        kids += std::to_string(firstPage + 2 * page) + " 0 R";
    }
    writer.add(PageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount()) + " >>");
    std::string fonts;
    for (std::size_t i = 0; i < m_usedFonts.size(); ++i)
        fonts += FontResourceName(m_usedFonts[i]) + " " + std::to_string(firstFont + static_cast<int>(i)) + " 0 R ";
    // All pages share one resource dictionary, which lists every font used anywhere in the file.
    writer.add(Resources, "<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>");
    for (std::size_t i = 0; i < m_usedFonts.size(); ++i)
        writer.add(firstFont + static_cast<int>(i), FontObject(m_usedFonts[i]));
    for (int page = 0; page < pageCount(); ++page) {
        const Page& p = m_pages[static_cast<std::size_t>(page)];
        const int number = firstPage + 2 * page;
        // The MediaBox follows each page's own orientation, so portrait and landscape layouts can
        // share one file.
        writer.add(number,
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(PaperWidth(p.landscape)) + " "
                       + Number(PaperHeight(p.landscape)) + "] /Resources 3 0 R /Contents " + std::to_string(number + 1)
                       + " 0 R >>");
        writer.add(number + 1, Stream(p.content));
    }
    // The document's title and maker, which viewers show and search by.
    const int info = firstPage + 2 * pageCount();
    writer.add(info,
               "<< /Title " + LiteralString(Utf8ToCp1252(m_title)) + " /Producer "
                   + LiteralString(Utf8ToCp1252(m_producer)) + " >>");
    // The table is written last so that it covers every object and the trailer can name the
    // information object.
    writer.finish(Catalog, info);
    return pdf;
}

}  // namespace tailgate
