#include <cstdio>

int main() {
  std::puts("Glazeberry");
  return 0;
}
