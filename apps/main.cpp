#include <cstdio>

int main() {
  std::puts("Ver 3.2.1");
  return 0;
}
