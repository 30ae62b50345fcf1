def help
  text = <<EOS
  usage: do this   
end of text
EOS
  puts <<~MSG
    if this were code
  MSG
  body = <<-'RAW'
  raw "text
  RAW
  done
end
