#pragma once
// The printer port "LPT1". Text reports are copied to it line by line: the bytes of each line,
// control characters included, followed by CR LF, in order. Where the port leads is the
// setting "printer/LPT1" of the program folder's bahi.ini:
//   /dev/usb/lp0     a character device (a printer's port): written directly;
//   queue:NAME       a raw print queue: the bytes are spooled with `lp -d NAME -o raw`;
//   (empty)          the file "LPT1.txt" in the program folder, appended to.
// Anything else the setting names (an ordinary file, a folder, a named pipe) is refused before a
// byte is written, and a device that takes no bytes for kPortTimeoutMs ends the print: the
// window never hangs on the port. Every failure gives a message that names the port and where
// it leads; nothing is reported sent that was not.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace bahi {

inline constexpr const char* kPrinterPortName = "LPT1";
inline constexpr const char* kPortFileName = "LPT1.txt";
// How long a device may take no bytes before the print is given up.
inline constexpr int kPortTimeoutMs = 30000;

struct PortTarget {
    enum class Kind { File, Device, Queue };
    Kind kind = Kind::File;
    QString path;   // File and Device
    QString queue;  // Queue
    // "LPT1 (/dev/usb/lp0)", "LPT1 (print queue lbl)", "LPT1 (/folder/LPT1.txt)".
    QString describe() const;
};

// Where "LPT1" leads now, read from the settings.
PortTarget printerPortTarget();

// The outcome of a copy to the port: ok, or the message to show; the lines that went out whole
// (on a failure, as many as its message says).
struct PortResult {
    bool ok = true;
    QString message;
    int linesSent = 0;
    explicit operator bool() const { return ok; }
};

// The port, opened for one copy.
class PrinterPort {
public:
    explicit PrinterPort(PortTarget target = printerPortTarget());
    ~PrinterPort();  // a queue job not closed is dropped, never half sent
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    bool open();
    bool writeLine(const QByteArray& line);  // the line's bytes, then CR LF
    // Closes the port; for a print queue this is when the job is handed to the spooler.
    bool close();
    QString errorText() const { return error_; }
    // The lines that went out whole; a queue's lines go out only when the spooler takes the job.
    int linesWritten() const { return lines_; }

private:
    bool fail(const QString& what, const QString& why);
    bool writeAll(const QByteArray& bytes);
    void closeFd();
    PortTarget target_;
    int fd_ = -1;
    QByteArray job_;
    QString writeError_;
    QString error_;
    int lines_ = 0;
    bool open_ = false;
};

// The lines of a text file's content: split at CR LF, LF or CR; a last line without a line
// end counts, an empty content has no lines.
QList<QByteArray> textLines(const QByteArray& content);

// Copies a text file to "LPT1". A file without lines sends nothing and does not open the port.
PortResult copyFileToPort(const QString& path);

// The program that spools a print-queue job ("lp" of the system). Tests put a stand-in here;
// an empty text restores the system's.
void setSpoolProgram(const QString& program);
// How long a device may take no bytes (tests shorten it); 0 restores kPortTimeoutMs.
void setPortTimeout(int ms);

}  // namespace bahi
