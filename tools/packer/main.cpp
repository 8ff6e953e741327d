// content_packer [--out DIR] [--version N] [--prefix TEXT] [--verbose] ROOT...
// Packs the content folders into an asset server folder (see Packer.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Packer.h"

// Exits with 2 for a usage error, 1 when Pack reports a failure and 0 on success. Errors and usage
// go to stderr, the closing summary to stdout.
int main(int argc, char** argv)
{
    packer::Options options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and advances i, so the loop does not read
        // that value again as an option or a root. It returns false when the option is the last
        // argument.
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--out")
        {
            if (!value(&options.out)) return std::fprintf(stderr, "content_packer: --out needs a folder\n"), 2;
        }
        else if (arg == "--version")
        {
            // atoi gives 0 for text that does not start with a number, so the test for a positive
            // value rejects both "abc" and "0".
            if (!value(&text) || (options.version = std::atoi(text.c_str())) <= 0)
                return std::fprintf(stderr, "content_packer: --version needs a positive number\n"), 2;
        }
        else if (arg == "--prefix")
        {
            if (!value(&options.prefix)) return std::fprintf(stderr, "content_packer: --prefix needs a text\n"), 2;
        }
        else if (arg == "--verbose")
            options.verbose = true;
        else if (!arg.empty() && arg[0] == '-')
            return std::fprintf(stderr, "content_packer: unknown option %s\n", arg.c_str()), 2;
        else
            options.roots.push_back(arg);
    }
    // Checked after the loop because options and roots may come in any order.
    if (options.out.empty() || options.roots.empty())
    {
        std::fprintf(stderr, "usage: content_packer --out DIR [--version N] [--prefix TEXT] [--verbose] ROOT...\n");
        return 2;
    }
    packer::Result r = packer::Pack(options);
    if (!r.ok)
    {
        std::fprintf(stderr, "content_packer: error: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("content_packer: %d assets packed into %s\n", r.assets, options.out.c_str());
    return 0;
}
