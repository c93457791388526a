# Unit tests of the model, the canvas and the visitors, without the main window. The
# visiting schemes share class names, so each test program links one of them only.
gableton_test(HouseTest typed HouseTest.cpp)
gableton_test(SingleHouseTest single HouseTest.cpp)
gableton_test(VariantHouseTest variant HouseTest.cpp)
gableton_test(CanvasTest typed CanvasTest.cpp)
gableton_test(DrawTest typed DrawTest.cpp)
gableton_test(TypedVisitorsTest typed TypedVisitorsTest.cpp)
gableton_test(SingleVisitorsTest single SingleVisitorsTest.cpp)
gableton_test(VariantVisitorsTest variant VariantVisitorsTest.cpp)
gableton_test(PictureWordsTest typed PictureWordsTest.cpp)
