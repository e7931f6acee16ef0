// qzm: the handicapping dialogue on the user's terminal.
#include <cstdio>

int main()
{
    std::puts("qzm: the terminal is still to come");
    return 0;
}
