/*
 * Takes a captured form body apart so that tests can check what a client sent. The boundary comes
 * from the request's Content-Type header; the body is then walked from delimiter to delimiter, and
 * the lookups by name work on the resulting list.
 */
#include "support/multipart_parts.h"

namespace zara::test {

namespace {

QByteArray dispositionParam(const QByteArray &disposition, const QByteArray &key)
{
    // The leading "; " keeps a search for name from matching inside filename. In `form-data;
    // name="a"` the marker starts at 9 and is 8 long, so the value is the one byte at 17.
    const QByteArray marker = "; " + key + "=\"";
    const int start = disposition.indexOf(marker);
    if (start < 0)
        return {};
    const int from = start + marker.size();
    return disposition.mid(from, disposition.indexOf('"', from) - from);
}

} // namespace

QList<FormPart> formParts(const CapturedRequest &request)
{
    const QByteArray type = request.header("Content-Type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    QList<FormPart> parts;
    const QByteArray delimiter = "--" + boundary;
    int pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        // The 2 skips the line break after the delimiter; two dashes there instead mark the
        // closing delimiter and end the walk.
        const int headersStart = pos + delimiter.size() + 2;
        if (request.body.mid(pos + delimiter.size(), 2) == "--")
            break;
        const int headersEnd = request.body.indexOf("\r\n\r\n", headersStart);
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the body.
        const int next = request.body.indexOf("\r\n" + delimiter, headersEnd);
        FormPart part;
        for (const QByteArray &line :
             request.body.mid(headersStart, headersEnd - headersStart).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.toLower().startsWith("content-disposition:")) {
                part.name = dispositionParam(header, "name");
                // Set only when the parameter is present, so an empty file name stays distinct
                // from a plain field.
                if (header.contains("; filename="))
                    part.fileName = dispositionParam(header, "filename");
            } else if (header.toLower().startsWith("content-type:")) {
                part.contentType = header.mid(13).trimmed();
            }
        }
        // The 4 is the blank line's length: with headersEnd 100 and next 109, the body is the 5
        // bytes from 104.
        part.body = request.body.mid(headersEnd + 4, next - headersEnd - 4);
        parts.append(part);
        // Steps over the line break so that pos is again on the dashes of a delimiter.
        pos = next < 0 ? -1 : next + 2;
    }
    return parts;
}

QList<QByteArray> partNames(const QList<FormPart> &parts)
{
    QList<QByteArray> names;
    for (const FormPart &part : parts)
        names << part.name;
    return names;
}

QByteArray partValue(const QList<FormPart> &parts, const QByteArray &name)
{
    for (const FormPart &part : parts) {
        if (part.name == name)
            return part.body;
    }
    return "<missing>";
}

} // namespace zara::test
