// The printer the program prints on, as the program needs it: the printable
// area of a page in device pixels and the resolution across and down, documents
// of pages drawn through a canvas, the number of copies and the pages asked for. The
// windows reach it only through this interface, so tests can put a printer of
// their own in its place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>

class Canvas;

// An error of the printer: a document that cannot be begun, continued or ended.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Printer {
public:
    virtual ~Printer() = default;

    // The printable area of the page, in device pixels.
    virtual std::int32_t PageWidth() const = 0;
    virtual std::int32_t PageHeight() const = 0;
    // Device pixels per inch, across and down.
    virtual std::int32_t PixelsPerInchX() const = 0;
    virtual std::int32_t PixelsPerInchY() const = 0;

    // Opens a document on its first page. Raises PrinterError while another
    // document is open ("Printing in progress") or when the device refuses.
    virtual void BeginDoc() = 0;
    // Finishes the page and starts the next one of the open document.
    virtual void NewPage() = 0;
    // Finishes the open document and hands it to the device.
    virtual void EndDoc() = 0;
    // Abandons the open document, if there is one, so that the next BeginDoc
    // works. Never raises.
    virtual void Abort() noexcept = 0;
    virtual bool Printing() const = 0;
    // The canvas of the current page; only while a document is open.
    virtual Canvas& GetCanvas() = 0;

    // The number of copies asked for: each copy is printed as a document of its own.
    virtual std::int32_t GetCopies() const = 0;
    virtual void SetCopies(std::int32_t copies) = 0;

    // The pages the coming document has, which the print dialog offers (1 to
    // `pages`, at least 1), with every page chosen.
    void SetPageCount(std::int32_t pages)
    {
        Pages = std::max<std::int32_t>(1, pages);
        FromPage = 1;
        ToPage = Pages;
    }
    std::int32_t GetPageCount() const { return Pages; }
    // The pages chosen, counting from 1, kept within the document's pages.
    void SetPageRange(std::int32_t from, std::int32_t to)
    {
        FromPage = std::clamp<std::int32_t>(from, 1, Pages);
        ToPage = std::clamp<std::int32_t>(to, FromPage, Pages);
    }
    std::int32_t GetFromPage() const { return FromPage; }
    std::int32_t GetToPage() const { return ToPage; }

private:
    std::int32_t Pages = 1;
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
};

// Keeps a document open for one scope: begun on construction and abandoned on
// leaving the scope unless End was called, so no error leaves a document open.
class PrinterDocument {
public:
    explicit PrinterDocument(Printer& printer)
        : Device(printer)
    {
        Device.BeginDoc();
    }
    ~PrinterDocument()
    {
        if (Open) {
            Device.Abort();
        }
    }
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    void End()
    {
        Open = false;
        Device.EndDoc();
    }

private:
    Printer& Device;
    bool Open = true;
};
