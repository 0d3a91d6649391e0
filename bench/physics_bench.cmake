# The reference broad phase (Box2D's dynamic tree) is linked into this benchmark only.
find_package(box2d REQUIRED)
target_link_libraries(${name} PRIVATE box2d::box2d)
