// Composes the game's music and writes it as modules to a folder:
//   musicgen DIR
// writes DIR/title.xm and DIR/level1.xm ... DIR/level10.xm.

#include "Composer.h"
#include "Piece.h"
#include "Xm.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]).rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: musicgen DIR\n");
        return 2;
    }
    try {
        for (const Piece& piece : allPieces())
            writeFile(std::string(argv[1]) + "/" + piece.file, xm::encode(compose(piece)));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "musicgen: %s\n", e.what());
        return 1;
    }
}
