/*
 * Opens a font file as a FreeType face whose bytes come from a descriptor through the Read and
 * Close callbacks. Open gives FreeType the address of the stream record inside the new object,
 * which is why the object is on the heap and cannot be copied. The destructor finishes the face,
 * and FreeType then calls Close to shut the descriptor.
 */
#include "platform/text/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int DescriptorOf(FT_Stream stream) {
    return static_cast<int>(stream->descriptor.value);
}

}  // namespace

std::unique_ptr<FontFile> FontFile::Open(FT_Library library, const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // The size from fstat becomes the stream's length, so directories, pipes and devices are
    // refused.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FontFile> file(new FontFile());
    file->_stream.size = static_cast<unsigned long>(info.st_size);
    file->_stream.descriptor.value = fd;
    file->_stream.read = &FontFile::Read;
    file->_stream.close = &FontFile::Close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &file->_stream;
    // On failure FreeType has closed the stream, and with it the descriptor.
    const FT_Error opened = FT_Open_Face(library, &args, 0, &file->_face);
    if (opened != 0) {
        // Keeps the destructor from finishing a face that was never opened.
        file->_face = nullptr;
        const char* reason = FT_Error_String(opened);
        error = reason != nullptr ? std::string(reason) : "FreeType error " + std::to_string(opened);
        return nullptr;
    }
    return file;
}

FontFile::~FontFile() {
    if (_face != nullptr) FT_Done_Face(_face);
}

unsigned long FontFile::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
    // A read of nothing is a seek: 0 says it is in range.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    while (done < count) {
        // pread takes its own offset, so no file position has to be kept between calls. Short
        // reads go on from `done`; an error or the end of the file stops the loop, and the caller
        // sees fewer bytes than it asked for.
        const ssize_t got = ::pread(DescriptorOf(stream), buffer + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void FontFile::Close(FT_Stream stream) {
    if (DescriptorOf(stream) >= 0) ::close(DescriptorOf(stream));
    stream->descriptor.value = -1;
}
