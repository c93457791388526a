# The trace's notes as a person reads them: Gableton3's returned values in both forms, and
# text from outside in the diagram's notes, rendered with the npm mermaid package.
gableton_test(TraceNotesTest variant TraceNotesTest.cpp)
target_compile_definitions(TraceNotesTest PRIVATE
    GABLETON_MERMAID_NOTES="${PROJECT_SOURCE_DIR}/tests/guide/mermaid_notes.mjs")
