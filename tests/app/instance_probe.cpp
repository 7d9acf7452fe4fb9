#include "app/kit/SingleInstance.h"

#include <cstdio>
#include <cstring>

// Usage: lumora_instance_probe [hold]
int main(int argc, char **argv)
{
    std::printf("%d\n", IsOneInstance() ? 1 : 0);
    std::fflush(stdout);
    if (argc > 1 && std::strcmp(argv[1], "hold") == 0) {
        // Stay alive until the test closes our standard input or kills us.
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
