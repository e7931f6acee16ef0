// The yardstick for qzm's start-up time and memory: a C++ hello world.
#include <iostream>

int main()
{
    std::cout << "Hello, world" << std::endl;
    return 0;
}
